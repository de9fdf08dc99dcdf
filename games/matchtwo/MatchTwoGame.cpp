/*
 * Runs a series of pair-matching games on one pool of cards. Start chooses a location, fills the
 * pool and deals out pictures; StartGame takes the first cards of the pool, lays them out and
 * schedules the preview. Clicks arrive through ClickCell, which holds the first open card in
 * m_CurrentObject until a second one decides match or mismatch. When all cards in play are up,
 * EndGame runs a timed sequence that leads through ResetGame to the next StartGame, or to the
 * congratulation. The pool keeps its pair order, while the list of current cards is shuffled and
 * rebuilt for each game.
 */
#include "games/matchtwo/MatchTwoGame.h"

#include <cmath>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "games/matchtwo/MatchTwoObject.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/extensions/Extensions.h"

namespace MathTwoGames {

namespace {
constexpr float PREVIEW_DELAY = 1.5f;    // seconds from a game's start to the faces shown
constexpr float MISMATCH_LOCK = 1.0f;    // seconds a wrong pair stays up, with every card locked
constexpr float TAKE_AWAY_DELAY = 1.0f;  // seconds a found pair stays before it goes
// Longer than TAKE_AWAY_DELAY plus the card view's 0.35 s of shrinking (1.35 s), so the last pair
// is gone before the cards turn down.
constexpr float END_PAUSE = 1.5f;        // seconds from the last match to the cards turning down
constexpr float NEXT_PAUSE = 1.0f;       // ... and from then to the next game
constexpr float SCALE_STEP = 0.15f;      // the cards shrink by this each game
}  // namespace

MatchTwoGame::GridSize MatchTwoGame::CalculateSize(int cards) {
    if (cards <= 0) return {};
    const int a = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cards))));
    // The square root rounded up gives the first guess at the columns, and a rest adds one: 6
    // cards give a = 3, so 2 rows of 3; 8 give a = 3, so 2 rows and 4 columns; 10 give a = 4, so 2
    // rows and 5 columns.
    const int rows = cards / a;
    return {rows, rows * a == cards ? a : a + 1};
}

void MatchTwoGame::Start() {
    SelectRandomLocation();
    auto* prefab = m_MatchTwoObjectPrefab.Get();
    for (int i = 0; prefab && i < 2 * m_MaxCounPairOfCards; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), m_Center.Get());
        if (!copy) break;
        copy->SetActive(false);
        auto* card = copy->GetComponent<MatchTwoObject>();
        if (!card) continue;
        card->AddOnClick(MatchTwoObject::ClickHandler::Bind(this, &MatchTwoGame::ClickCell));
        m_PoolMatchTwoObjects.emplace_back(card);
    }
    // Needs both the pool filled above and the pictures chosen by SelectRandomLocation.
    SetPictures();
    StartGame();
}

void MatchTwoGame::OnDisable() {
    for (auto& ref : m_PoolMatchTwoObjects)
        if (auto* card = ref.Get()) card->RemoveOnClick(MatchTwoObject::ClickHandler::Bind(this, &MatchTwoGame::ClickCell));
    if (m_Sound.IsPlaying()) m_Sound.Stop();
    TweenUtils::KillIfValid(m_EndGameSequence);
}

void MatchTwoGame::SelectLocation() {
    SelectRandomLocation();
    SetPictures();
}

void MatchTwoGame::SelectRandomLocation() {
    if (m_GamesLocations.empty()) return;
    // With nothing saved the default 0 counts as the last location, so a first visit with several
    // locations goes to another one than 0.
    const int saved = Engine::PlayerPrefs::GetInt(LOCATION_SAVE_KEY, 0);
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(m_GamesLocations.size()); ++i)
        if (i != saved) others.push_back(i);
    // With one location only there is no other to go to: it is played again.
    if (others.empty()) others.push_back(0);
    Zelq::Utils::ShuffleThis(others);
    const int chosen = others.front();
    const GameLocation& location = m_GamesLocations[static_cast<size_t>(chosen)];

    if (auto* previous = m_CurrentLocationBackground.Get()) previous->SetActive(false);
    m_CurrentLocationBackground = location.LocationBG();
    if (auto* background = m_CurrentLocationBackground.Get()) background->SetActive(true);
    m_CardLogo = location.CardLogo();
    m_PictureVariants = location.Pictures();

    if (m_Sound.IsPlaying()) m_Sound.Stop();
    if (!location.Sound().empty())
        m_Sound = Zelq::AudioController::PlaySound(location.Sound(), Zelq::StreamGroup::FX, 0.5f, false);

    // SetPictures deals from the front of these lists, so the shuffle decides which pictures the
    // small games show.
    Zelq::Utils::ShuffleThis(m_PictureVariants);
    Zelq::Utils::ShuffleThis(m_PictureBGVariants);
    m_LocationIndex = chosen;
    Engine::PlayerPrefs::SetInt(LOCATION_SAVE_KEY, chosen);
}

void MatchTwoGame::SetPictures() {
    // Scene data gives at least one picture and face a pair; fewer repeat rather than fail.
    const auto pick = [](const std::vector<std::shared_ptr<Engine::Sprite>>& list, int k) {
        return list.empty() ? nullptr : list[static_cast<size_t>(k) % list.size()];
    };
    for (int k = 0; k < m_MaxCounPairOfCards; ++k)
        for (int twin = 0; twin < 2; ++twin) {
            // Cards 2k and 2k + 1 form pair k, so the first 2n cards of the pool are n whole
            // pairs, which StartGame counts on.
            const size_t at = static_cast<size_t>(2 * k + twin);
            if (at >= m_PoolMatchTwoObjects.size()) return;
            if (auto* card = m_PoolMatchTwoObjects[at].Get())
                card->SetPicture(m_CardLogo, pick(m_PictureVariants, k), pick(m_PictureBGVariants, k), k);
        }
}

void MatchTwoGame::StartGame() {
    const size_t count = std::min(static_cast<size_t>(2 * m_CurrentCountPicture), m_PoolMatchTwoObjects.size());
    for (size_t i = 0; i < count; ++i) {
        auto* card = m_PoolMatchTwoObjects[i].Get();
        if (!card) continue;
        m_CurrentPoolMatchTwoObjects.emplace_back(card);
        card->gameObject()->SetActive(true);
        // Clicks stay off until Activate(false) at the end of the preview allows them.
        card->SetClick(false);
        card->transform()->SetLocalScale({m_Scale, m_Scale, m_Scale});
        // Undoes the hiding from a match in the game before; otherwise the card would stay shrunk
        // away.
        card->Hide(false, 0);
    }
    const GridSize size = CalculateSize(static_cast<int>(m_CurrentPoolMatchTwoObjects.size()));
    m_XSize = size.rows;
    m_YSize = size.columns;
    GenerateLevel();
    CoroutineExtensions::DelayedCall(this, PREVIEW_DELAY, [this] { Execute(); });
}

void MatchTwoGame::GenerateLevel() {
    Zelq::Utils::ShuffleThis(m_CurrentPoolMatchTwoObjects);
    if (m_CurrentPoolMatchTwoObjects.empty() || m_YSize == 0) return;
    auto* first = m_CurrentPoolMatchTwoObjects.front().Get();
    if (!first) return;
    const float pitchX = first->Width() * m_Scale * m_OffsetWidth;
    const float pitchY = first->Heigth() * m_Scale * m_OffsetHeight;
    // Subtracting the middle index centres the grid: 5 columns run from -2 to 2 pitches, 4 columns
    // from -1.5 to 1.5.
    const float midColumn = static_cast<float>(m_YSize - 1) / 2, midRow = static_cast<float>(m_XSize - 1) / 2;
    for (size_t i = 0; i < m_CurrentPoolMatchTwoObjects.size(); ++i) {
        auto* card = m_CurrentPoolMatchTwoObjects[i].Get();
        if (!card) continue;
        const int row = static_cast<int>(i) / m_YSize, column = static_cast<int>(i) % m_YSize;
        card->transform()->SetLocalPosition(
            {pitchX * (static_cast<float>(column) - midColumn), pitchY * (static_cast<float>(row) - midRow), 0});
    }
}

void MatchTwoGame::Execute() {
    for (auto& ref : m_CurrentPoolMatchTwoObjects)
        if (auto* card = ref.Get()) card->Activate(true);
    Zelq::AudioController::PlaySound("Swish 1", Zelq::StreamGroup::FX, 1.0f, false);
    CoroutineExtensions::DelayedCall(this, m_TimeToShow, [this] {
        for (auto& ref : m_CurrentPoolMatchTwoObjects)
            if (auto* card = ref.Get()) card->Activate(false);
        Zelq::AudioController::PlaySound("Swish 2", Zelq::StreamGroup::FX, 1.0f, false);
    });
}

void MatchTwoGame::ClickCell(MatchTwoObject* card) {
    if (!card) return;
    auto* open = m_CurrentObject.Get();
    if (!open) {
        // The card has already turned itself up and locked itself in OnClick, so it can't come in
        // again as its own partner.
        m_CurrentObject = card;
        return;
    }
    if (open->Index() != card->Index()) {
        // Each lock remembers the card's earlier state, so found pairs return to being
        // unclickable; the two wrong cards also return locked, and Activate(false) below opens
        // them again.
        for (auto& ref : m_CurrentPoolMatchTwoObjects)
            if (auto* c = ref.Get()) c->BlockForTimes(MISMATCH_LOCK);
        // Started after the locks, so it runs after they have ended in the same frame.
        Engine::Ref<MatchTwoObject> a = open, b = card;
        CoroutineExtensions::DelayedCall(this, MISMATCH_LOCK, [this, a, b] {
            if (auto* c = a.Get()) c->Activate(false);
            if (auto* c = b.Get()) c->Activate(false);
            m_CurrentObject = {};
        });
        return;
    }
    open->SetClick(false);
    card->SetClick(false);
    open->Hide(true, TAKE_AWAY_DELAY);
    card->Hide(true, TAKE_AWAY_DELAY);
    m_CurrentObject = {};
    // Found cards stay Active even when hidden, so one card still down means the game goes on.
    for (auto& ref : m_CurrentPoolMatchTwoObjects)
        if (auto* c = ref.Get(); c && !c->Active()) return;
    EndGame();
}

void MatchTwoGame::EndGame() {
    ++m_GamesCounter;
    TweenUtils::KillIfValid(m_EndGameSequence);
    m_EndGameSequence = Engine::Sequence::Create();
    m_EndGameSequence.SetTarget(gameObject());
    m_EndGameSequence.AppendInterval(END_PAUSE)
        .AppendCallback([this] {
            for (auto& ref : m_CurrentPoolMatchTwoObjects)
                if (auto* c = ref.Get()) {
                    c->Activate(false);
                    // Has to follow Activate(false), which allows clicks.
                    c->SetClick(false);
                }
        })
        .AppendInterval(NEXT_PAUSE)
        .AppendCallback([this] {
            if (m_GamesCounter == m_GamesForEnd) {
                Congratulation::ActivateContinueButton(
                    [] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
                Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
                Congratulation::Show();
                return;
            }
            ResetGame();
            StartGame();
        });
}

void MatchTwoGame::ResetGame() {
    m_CurrentPoolMatchTwoObjects.clear();
    // One pair more per game up to the largest game, which then repeats as it is.
    if (m_CurrentCountPicture < m_MaxCounPairOfCards) {
        // With the default values the four games have 2, 3, 4 and 5 pairs, scales of 2.3, 2.15,
        // 2.0 and 1.85, and previews of 3, 3, 4 and 5 seconds.
        ++m_CurrentCountPicture;
        m_Scale -= SCALE_STEP;
        m_TimeToShow = static_cast<float>(m_CurrentCountPicture);
    }
}

}  // namespace MathTwoGames
