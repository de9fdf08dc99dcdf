/*
 * Runs a loop of walking and choosing figures. When the character enters an item's trigger, the
 * item shows a random figure and the controller takes it as the search target. A button press with
 * the matching figure hides it and raises OnCorrectItemPress, on which the level sends the
 * character to the spawner's current chunk. Items reach the controller through events shared by
 * all of them, while m_SearchTarget, None when nothing is asked, decides whether a press counts.
 */
#include "games/sorterwalk/SorterWalk.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Button.h"
#include "framework/utils/Utils.h"
#include "games/sorterwalk/Character.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/playkit/level/LevelSpawner.h"

namespace SorterWalk {

namespace {
std::string Describe(const SorterItem* item) { return item ? item->gameObject()->name() : std::string("null"); }
// Only a Character on the collider's own object counts, so other colliders passing through the
// trigger raise nothing.
bool IsCharacter(Engine::Collider2D* other) { return other && other->gameObject()->GetComponent<Character>(); }
}  // namespace

// ---- SorterItem --------------------------------------------------------------------------------

Engine::Event<SorterItem*>& SorterItem::OnCharacterEnter() {
    // One event serves every item, so a controller hears of items spawned later without having to
    // register with each.
    static Engine::ClassWide<Engine::Event<SorterItem*>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

Engine::Event<SorterItem*>& SorterItem::OnCharacterExit() {
    static Engine::ClassWide<Engine::Event<SorterItem*>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

// All figures are hidden first so that no more than one shows, even when the item is entered a
// second time. An item without figures keeps the Figure it had.
void SorterItem::SetRandomFigure() {
    DisableFigures();
    if (m_Figures.empty()) return;
    auto shuffled = Zelq::Utils::Shuffle(m_Figures, true);
    if (auto* go = shuffled.front().m_Object.Get()) go->SetActive(true);
    Figure = shuffled.front().Figure;
}

void SorterItem::DisableFigures() {
    for (auto& f : m_Figures)
        if (auto* go = f.m_Object.Get()) go->SetActive(false);
}

void SorterItem::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (IsCharacter(other)) OnCharacterEnter().Invoke(this);
}

void SorterItem::OnTriggerExit2D(Engine::Collider2D* other) {
    if (IsCharacter(other)) OnCharacterExit().Invoke(this);
}

// ---- SorterController --------------------------------------------------------------------------

void SorterController::Start() {
    // The condition reads m_SearchTarget when it is called, not now, so setting it once is enough
    // for all later targets.
    m_SorterLogic.SetSearchCondition([this](const Figures& f) { return f == m_SearchTarget; });
}

void SorterController::OnEnable() {
    SorterItem::OnCharacterEnter().AddListener(Engine::Delegate<SorterItem*>::Bind(this, &SorterController::CharacterEnter));
    SorterItem::OnCharacterExit().AddListener(Engine::Delegate<SorterItem*>::Bind(this, &SorterController::CharacterExit));
}

// The events outlive this controller, so each listener added in OnEnable has to be taken off here.
void SorterController::OnDisable() {
    SorterItem::OnCharacterEnter().RemoveListener(Engine::Delegate<SorterItem*>::Bind(this, &SorterController::CharacterEnter));
    SorterItem::OnCharacterExit().RemoveListener(Engine::Delegate<SorterItem*>::Bind(this, &SorterController::CharacterExit));
}

void SorterController::CharacterEnter(SorterItem* item) {
    Engine::Log::Message("OnCharacterEnter " + Describe(item));
    // Remembered so that a right press can hide the figures of this item.
    m_SorterItem = item;
    if (!item) return;
    // Must come before the next line, because this call is what chooses item->Figure.
    item->SetRandomFigure();
    m_SearchTarget = item->Figure;
}

// Out of the trigger nothing is asked any more, so presses are ignored until the next item is
// entered.
void SorterController::CharacterExit(SorterItem* item) {
    Engine::Log::Message("OnCharacterExit " + Describe(item));
    m_SearchTarget = Figures::None;
}

// A wrong press changes nothing, so the child can try again with the same figure showing.
void SorterController::FigureButtonPress(Figures figure) {
    // Before the first run the condition is not set yet: nothing is right then.
    if (m_SearchTarget == Figures::None || !m_SorterLogic.IsCorrectItem(figure)) return;
    // Cleared before the event is raised, so a second quick press on the same button is not
    // counted twice.
    m_SearchTarget = Figures::None;
    if (auto* item = m_SorterItem.Get()) item->DisableFigures();
    m_SorterItem = {};
    // Raised last, when the old item is already let go, because a listener may send the character
    // on right away.
    OnCorrectItemPress.Invoke();
}

// ---- SorterButton ------------------------------------------------------------------------------

void SorterButton::Start() {
    auto* button = gameObject()->GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<SorterButton> self(this);
    button->onClick.AddListener([self] {
        auto* b = self.Get();
        if (auto* c = b ? b->m_SorterController.Get() : nullptr) c->FigureButtonPress(b->m_Figure);
    });
}

// ---- LevelController ---------------------------------------------------------------------------

void LevelController::Start() {
    // The spawner places its first chunks when it first runs; should it run after this, the
    // character sets off a frame later.
    if (m_LevelSpawner && !m_LevelSpawner->CurrentPattern())
        CoroutineExtensions::DelayedCall(this, 0, [this] { SendCharacter(); });
    else SendCharacter();
}

// Each right answer leads straight to SendCharacter, which is what keeps the walk going from
// figure to figure.
void LevelController::OnEnable() {
    if (auto* c = m_SorterController.Get())
        c->OnCorrectItemPress.AddListener(Engine::Action::Bind(this, &LevelController::SendCharacter));
}

void LevelController::OnDisable() {
    if (auto* c = m_SorterController.Get())
        c->OnCorrectItemPress.RemoveListener(Engine::Action::Bind(this, &LevelController::SendCharacter));
}

// Does nothing while the character, the spawner or a current chunk is lacking. The chunk is looked
// up on each call, since the current one can change between walks.
void LevelController::SendCharacter() {
    auto* character = m_Character.Get();
    auto* spawner = m_LevelSpawner.Get();
    auto* chunk = spawner ? spawner->CurrentPattern() : nullptr;
    if (!character || !chunk) return;
    const Engine::Vector3 at = character->transform()->position();
    // Only x comes from the chunk; the character keeps its own y and z, so it walks level whatever
    // height the chunk stands at.
    character->MoveTo({chunk->transform()->position().x, at.y, at.z}, WALK_SPEED);
}

}  // namespace SorterWalk
