/*
 * Passes progress along a chain of events. A figure's class-wide event reaches the enabled
 * locations, the one that owns the figure raises OnFigureComplete, and a later ActivateQuestItems
 * call wakes the current step's items; their reports come back through another class-wide event
 * and move the location to its next unfinished step. Two locations can be enabled at once, so
 * m_CurrentLocationStep is -1 before a location's turn and after its last step, which makes it
 * ignore item reports. Activate must therefore come before ActivateQuestItems.
 */
#include "games/connectpoints/Location.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "games/connectpoints/Figure.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace ConnectPoints {

// ---- QuestItem ----------------------------------------------------------------------------------

Engine::Event<QuestItem*>& QuestItem::OnActivationComplete() {
    static Engine::ClassWide<Engine::Event<QuestItem*>> e([](Engine::Event<QuestItem*>& ev) { ev.RemoveAllListeners(); });
    return *e;
}

std::vector<Engine::Vector3> QuestItem::ParticleTarget() const {
    std::vector<Engine::Vector3> out;
    for (auto& t : m_ParticleTarget)
        if (auto* target = t.Get()) out.push_back(target->position());
    // At least one position comes back, so a step with a live item gives the particles somewhere
    // to fly.
    if (out.empty()) out.push_back(transform()->position());
    return out;
}

void QuestItem::Activate() {
    m_OnActivationBegin.Invoke();
    ActivationProcess();
}

void QuestItem::ActivationProcess() { ActivationComplete(); }

void QuestItem::ActivationComplete() {
    // Set before the event, because the location's handler reads IsActivated; the other way round
    // the last item would still count as waiting and the step would not end.
    m_IsActivated = true;
    OnActivationComplete().Invoke(this);
}

// ---- Location -----------------------------------------------------------------------------------

bool Location::LocationStep::IsCompleted() const {
    // A step without a figure counts as completed, so the search for the next step passes over it.
    auto* figure = m_Figure.Get();
    return !figure || figure->IsCompleted();
}

// The null test keeps a null figure from matching a step whose own figure is gone.
bool Location::LocationStep::CheckFigureEquals(const Figure* figure) const { return figure && m_Figure.Get() == figure; }

std::vector<Engine::Vector3> Location::LocationStep::QuestItemsParticleTargets() const {
    std::vector<Engine::Vector3> out;
    for (auto& q : m_QuestItems)
        if (auto* item = q.Get()) {
            auto targets = item->ParticleTarget();
            out.insert(out.end(), targets.begin(), targets.end());
        }
    return out;
}

Engine::Event<>& Location::OnFigureComplete() {
    static Engine::ClassWide<Engine::Event<>> e([](Engine::Event<>& ev) { ev.RemoveAllListeners(); });
    return *e;
}

Engine::Event<>& Location::OnLocationComplete() {
    static Engine::ClassWide<Engine::Event<>> e([](Engine::Event<>& ev) { ev.RemoveAllListeners(); });
    return *e;
}

std::vector<Engine::Vector3> Location::Path() const {
    std::vector<Engine::Vector3> out;
    for (auto& t : m_Path)
        if (auto* p = t.Get()) out.push_back(p->position());
    return out;
}

Engine::Vector3 Location::CharacterPosition() const {
    auto* t = m_CharacterPosition.Get();
    return t ? t->position() : transform()->position();
}

Location::LocationStep* Location::CurrentStep() {
    if (m_CurrentLocationStep < 0 || m_CurrentLocationStep >= static_cast<int>(m_LocationSteps.size())) return nullptr;
    return &m_LocationSteps[static_cast<size_t>(m_CurrentLocationStep)];
}

std::vector<Engine::Vector3> Location::QuestItemsParticleTargets() const {
    if (m_CurrentLocationStep < 0 || m_CurrentLocationStep >= static_cast<int>(m_LocationSteps.size())) return {};
    return m_LocationSteps[static_cast<size_t>(m_CurrentLocationStep)].QuestItemsParticleTargets();
}

void Location::Activate() {
    m_CurrentLocationStep = m_LocationSteps.empty() ? -1 : 0;
    if (auto* step = CurrentStep())
        if (auto* figure = step->m_Figure.Get()) figure->gameObject()->SetActive(true);
}

void Location::ActivateQuestItems() {
    auto* step = CurrentStep();
    if (!step) return;
    auto items = step->m_QuestItems;  // an item that completes at once may change the step
    std::erase_if(items, [](auto& q) { return !q; });
    if (items.empty()) {
        // Nothing to wake: the step is done now rather than waiting for an item that never comes.
        ActivateNextLocationStep();
        return;
    }
    // Items that complete at once report from inside this loop, so the last of them can run
    // ActivateNextLocationStep before its Activate returns.
    for (auto& q : items)
        if (auto* item = q.Get()) item->Activate();
}

// Adds to what the step holds, so several casters can fill one step; a null item or an index the
// location lacks is ignored.
void Location::SetQuestItem(QuestItem* questItem, int locationStepIndex) {
    if (!questItem || locationStepIndex < 0 || locationStepIndex >= static_cast<int>(m_LocationSteps.size())) return;
    m_LocationSteps[static_cast<size_t>(locationStepIndex)].m_QuestItems.emplace_back(questItem);
}

void Location::OnEnable() {
    m_Subscriptions.push_back(
        Figure::OnAnyFigureComplete().Subscribe(Engine::Delegate<Figure*>::Bind(this, &Location::OnAnyFigureComplete)));
    m_Subscriptions.push_back(QuestItem::OnActivationComplete().Subscribe(
        Engine::Delegate<QuestItem*>::Bind(this, &Location::OnQuestItemActivationComplete)));
}

void Location::OnDisable() { m_Subscriptions.clear(); }

void Location::OnAnyFigureComplete(Figure* figure) {
    if (std::any_of(m_LocationSteps.begin(), m_LocationSteps.end(), [figure](auto& s) { return s.CheckFigureEquals(figure); }))
        OnFigureComplete().Invoke();
}

// Whichever item reported, the whole current step is checked again. Missing items do not hold it
// up: with one item activated, one destroyed and one still waiting, the step goes on when the
// third reports.
void Location::OnQuestItemActivationComplete(QuestItem* /*item*/) {
    auto* step = CurrentStep();
    if (!step) return;
    const bool all = std::all_of(step->m_QuestItems.begin(), step->m_QuestItems.end(), [](auto& q) {
        auto* item = q.Get();
        return !item || item->IsActivated();
    });
    if (all) ActivateNextLocationStep();
}

void Location::ActivateNextLocationStep() {
    // Searches from the start rather than from the current index: if the figures of steps 0 and 2
    // are completed, step 1 is next, and after it there is none left.
    auto next = std::find_if(m_LocationSteps.begin(), m_LocationSteps.end(), [](auto& s) { return !s.IsCompleted(); });
    if (next == m_LocationSteps.end()) {
        // Cleared before the event, so an item that reports late finds no current step and cannot
        // raise OnLocationComplete again.
        m_CurrentLocationStep = -1;
        OnLocationComplete().Invoke();
        return;
    }
    m_CurrentLocationStep = static_cast<int>(next - m_LocationSteps.begin());
    if (auto* figure = next->m_Figure.Get()) figure->gameObject()->SetActive(true);
}

// ---- Casters ------------------------------------------------------------------------------------

void QuestItemCaster::SetTo(Location* location) {
    if (location) location->SetQuestItem(m_QuestItem.Get(), m_LocationStepIndex);
}

void QuestItemCasterController::SetQuestItems(Location* location, int locationIndex) {
    if (!location) return;
    for (auto& c : m_QuestItemCasters)
        if (auto* caster = c.Get(); caster && caster->LocationIndex() == locationIndex) caster->SetTo(location);
}

}  // namespace ConnectPoints

namespace Game::MiniGames::ConnectPoints::Scripts {

void QuestItemDelayed::ActivationProcess() {
    // The step waits meanwhile, as IsActivated stays false. With two items of 1 and 3 seconds
    // begun together, it moves on after 3.
    CoroutineExtensions::DelayedCall(this, delay, [this] { ActivationComplete(); });
}

}  // namespace Game::MiniGames::ConnectPoints::Scripts
