/*
 * Runs one round of the game. Start groups the patterns by location, settles on one location and
 * brings in its first pattern. From then on the patterns' class-wide event drives the round
 * through PatternComplete, which either opens the congratulation overlay or raises the difficulty
 * and swaps patterns. The location stays as Start chose it, while GeneratePattern moves
 * m_CurrentPattern on.
 */
#include "games/sorter/SorterMainController.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "games/sorter/Location.h"
#include "games/sorter/SorterPattern.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/extensions/Extensions.h"

namespace Sorter {

constexpr float FIRST_FLIGHT = 1.0f;     // seconds of the first pattern's flight to the origin
constexpr float WELL_DONE_DELAY = 1.0f;  // seconds from the last pattern to the overlay
constexpr float NEXT_DELAY = 1.0f;       // seconds a finished pattern rests before it leaves

void SorterMainController::OnEnable() {
    // The event belongs to the class, not to one pattern, so this single listener serves whichever
    // pattern is current.
    SorterPattern::OnComplete().AddListener(Engine::Action::Bind(this, &SorterMainController::PatternComplete));
}

void SorterMainController::OnDisable() {
    SorterPattern::OnComplete().RemoveListener(Engine::Action::Bind(this, &SorterMainController::PatternComplete));
    TweenUtils::KillIfValid(m_Sequence);
    TweenUtils::KillIfValid(m_Arrival);
    if (m_BGSound.IsPlaying()) m_BGSound.Stop();
}

void SorterMainController::Start() {
    auto shuffled = Zelq::Utils::Shuffle(m_SorterPatterns, true);
    for (auto& ref : shuffled) {
        auto* pattern = ref.Get();
        if (!pattern) continue;
        Engine::Ref<Location> location = pattern->GetLocation();
        auto group = std::find_if(m_PatternsGroup.begin(), m_PatternsGroup.end(),
                                  [&](const auto& g) { return g.first.Get() == location.Get(); });
        // A pattern without a location is not dropped: such patterns share a group whose location
        // is null.
        if (group == m_PatternsGroup.end()) m_PatternsGroup.emplace_back(location, std::vector<Engine::Ref<SorterPattern>>{ref});
        else group->second.push_back(ref);
    }
    if (m_PatternsGroup.empty()) {
        Engine::Log::Warning("Sorter: no patterns to play");
        return;
    }
    // The first pattern of the shuffled list opens the first group and so decides the location.
    // With three patterns in one place and one in another, the first place comes up three times in
    // four.
    m_Location = m_PatternsGroup.front().first;
    auto* location = m_Location.Get();
    if (location) location->gameObject()->SetActive(true);

    if (m_BGSound.IsPlaying()) m_BGSound.Stop();
    if (location && !location->BGSound().empty())
        m_BGSound = Zelq::AudioController::PlaySound(location->BGSound(), Zelq::StreamGroup::FX, 0.5f, true);

    // The engine draws by sorting order, not by an axis: the scenes give the lower item row the
    // higher orders, which keeps pictures lower on the screen in front.
    GeneratePattern();
    // Here the pattern's own transform flies in; later patterns arrive through Activate, which
    // moves their two rows instead.
    if (auto* pattern = m_CurrentPattern.Get())
        m_Arrival =
            Engine::Tween::Move(pattern->transform(), {.to = {0, 0, 0}, .duration = FIRST_FLIGHT, .ease = Engine::Ease::OutBack});
}

int SorterMainController::PairsNow() const {
    // The clamp below needs at least one entry, so an empty list is answered first. With 2, 3, 4
    // the indices 0, 1, 2 give 2, 3 and 4 pairs.
    if (m_Complexity.empty()) return 1;
    return m_Complexity[static_cast<size_t>(std::clamp(m_ComplexityIndex, 0, static_cast<int>(m_Complexity.size()) - 1))];
}

std::vector<Engine::Ref<SorterPattern>> SorterMainController::OtherPatterns() const {
    std::vector<Engine::Ref<SorterPattern>> others;
    // Leaving out the current pattern keeps it from coming twice in a row while its location has
    // another. Before the first pattern nothing is current, so the whole group qualifies.
    for (auto& g : m_PatternsGroup)
        if (g.first.Get() == m_Location.Get())
            for (auto& p : g.second)
                if (p && p.Get() != m_CurrentPattern.Get()) others.push_back(p);
    return others;
}

bool SorterMainController::HasOtherPattern() const { return !OtherPatterns().empty(); }

void SorterMainController::GeneratePattern() {
    auto others = OtherPatterns();
    // A location of one pattern plays that pattern again.
    if (others.empty()) {
        // Nothing to play and nothing to repeat: m_CurrentPattern stays null, which is why Start
        // checks it after the call.
        if (!m_CurrentPattern) return;
        others.push_back(m_CurrentPattern);
    }
    others = Zelq::Utils::Shuffle(others, true);
    m_CurrentPattern = others.front();
    auto* pattern = m_CurrentPattern.Get();
    pattern->gameObject()->SetActive(true);
    pattern->GeneratePattern(PairsNow());
}

void SorterMainController::PatternComplete() {
    ++m_SorterCounter;
    // The counter is raised first, so with 4 the fourth finished pattern opens the overlay, after
    // three changes of pattern. The early return leaves that last pattern standing.
    if (m_SorterCounter == m_CountToWellDone) {
        CoroutineExtensions::DelayedCall(this, WELL_DONE_DELAY, [] {
            Congratulation::ActivateContinueButton(
                [] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
            Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
            Congratulation::Show();
        });
        return;
    }
    // Has to come before GeneratePattern, which reads the index through PairsNow. With three
    // entries the index runs 0, 1, 2 and then stays at 2.
    if (!m_Complexity.empty())
        m_ComplexityIndex = std::clamp(m_ComplexityIndex + 1, 0, static_cast<int>(m_Complexity.size()) - 1);

    // GeneratePattern below replaces m_CurrentPattern, but the finished pattern still has to be
    // hidden after its flight.
    Engine::Ref<SorterPattern> finished = m_CurrentPattern;
    const Engine::Vector3 spawn = m_SpawnPoint ? m_SpawnPoint->position() : Engine::Vector3{};
    const Engine::Vector3 away = m_AwayPoint ? m_AwayPoint->position() : Engine::Vector3{};
    auto* done = finished.Get();
    if (!done) return;

    TweenUtils::KillIfValid(m_Sequence);
    m_Sequence = Engine::Sequence::Create();
    m_Sequence.SetTarget(gameObject());
    m_Sequence.AppendInterval(NEXT_DELAY).Append(done->Deactivate(away));

    if (!HasOtherPattern()) {
        // The only pattern of its place: it leaves whole and comes back built anew, so its rows
        // are not rebuilt while they are still on their way out.
        m_Sequence.AppendCallback([this, spawn] {
            GeneratePattern();
            if (auto* pattern = m_CurrentPattern.Get()) {
                m_Arrival = pattern->Activate(spawn);
                m_Arrival.SetEase(Engine::Ease::OutBack);
            }
        });
        return;
    }
    // The next pattern is built at once, but Activate puts its rows at the spawn point. Its
    // arrival is appended last, so it starts after the rest of 1 second and the 1 second flight
    // away, once the finished pattern is hidden.
    GeneratePattern();
    auto arrival = m_CurrentPattern->Activate(spawn);
    arrival.SetEase(Engine::Ease::OutBack);
    m_Sequence
        .AppendCallback([finished] {
            if (auto* p = finished.Get()) p->gameObject()->SetActive(false);
        })
        .Append(arrival);
}

}  // namespace Sorter
