/*
 * Runs a round of the jigsaw from the first deal to the closing screen. Start gives the cutter a
 * reference to this game and calls it; the cutter calls back with the pieces, which StartGame
 * shuffles and splits into a first batch in the holders and a hidden queue. A placed piece reports
 * to CheckGameComplete, which brings the next batch once the present one is used up and starts the
 * ending after the last piece. Apart from that, an idle timer run by Update shakes a waiting piece
 * until a press resets it.
 */
#include "games/puzzle/PuzzleGameCore.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "games/puzzle/PuzzleController.h"
#include "games/puzzle/PuzzlePart.h"
#include "games/puzzle/PuzzlePlayManager.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace {
Engine::Delegate<PuzzlePart*> Placed(PuzzleGameCore* self) {
    return Engine::Delegate<PuzzlePart*>::Bind(self, &PuzzleGameCore::CheckGameComplete);
}
// Used for both AddListener and RemoveListener, so the removal names the same object and method as
// the adding.
Engine::Delegate<> Pressed(PuzzleGameCore* self) { return Engine::Delegate<>::Bind(self, &PuzzleGameCore::ResetPuzzleActivity); }
}  // namespace

// ---- Holders and the idle timer ------------------------------------------------------------------

void PuzzleGameCore::PuzzlePartHolder::SetPuzzleToPos(PuzzlePart* piece) {
    auto* slot = PuzzlePartPosition.Get();
    if (!piece || !slot) return;
    piece->transform()->SetPosition(slot->position());
    piece->SetDefaultPosition(slot);
    // Set only after the checks above, so a holder without a slot or piece does not count as used.
    IsUsed = true;
}

void PuzzleGameCore::PuzzlePartHolder::MovePuzzleToPos(PuzzlePart* piece) {
    auto* slot = PuzzlePartPosition.Get();
    if (!piece || !slot) return;
    // Claimed before the move starts, so the next search for a free holder passes over it while
    // the piece is still on its way.
    IsUsed = true;
    // The callback runs after the move, when the piece may be gone, so it holds references it can
    // test and not bare pointers.
    Engine::Ref<PuzzlePart> ref = piece;
    Engine::Ref<Engine::Transform> slotRef = slot;
    Engine::Tween::Move(piece->transform(), {.to = slot->position(), .duration = MOVE_TO_HOLDER_TIME}).OnComplete([ref, slotRef] {
        if (!ref) return;
        ref->SetDefaultPosition(slotRef.Get());
        // Only on arrival can the piece be picked up; a drag during the move would compete with
        // the tween.
        ref->SetInteractable();
    });
}

void PuzzleGameCore::PuzzleActivityManager::UpdateActivity(float seconds) {
    // At zero or below the timer rests. With 0.01 s left, a frame of 0.016 s invokes the event
    // once, and later frames stop here until the time is positive again.
    if (m_ActivityTime <= 0) return;
    m_ActivityTime -= seconds;
    if (m_ActivityTime <= 0) OnActivityOver.Invoke();
}

// ---- Start ---------------------------------------------------------------------------------------

void PuzzleGameCore::Awake() { m_PuzzleActivityManager = std::make_unique<PuzzleActivityManager>(IDLE_TIME); }

void PuzzleGameCore::OnEnable() {
    // Needs the timer made in Awake.
    m_HelperSubscription =
        m_PuzzleActivityManager->OnActivityOver.Subscribe(Engine::Delegate<>::Bind(this, &PuzzleGameCore::PuzzleHelper));
}

void PuzzleGameCore::OnDisable() {
    m_HelperSubscription.Reset();
    for (auto& piece : m_puzzleParts)
        if (piece) piece->OnPointerDownEvent.RemoveListener(Pressed(this));
    if (m_VoiceHelp.IsPlaying()) m_VoiceHelp.Stop();
}

void PuzzleGameCore::Start() {
    // Without a handed picture the texture already set on this component is used.
    if (auto& handed = PuzzlePlayManager::ImageForPuzzles()) m_puzzleTexture = handed;
    m_Voice = PuzzlePlayManager::Voice();
    PuzzleSize = PuzzlePlayManager::Size();
    // Must come before StartPuzzleGame: the cutter hands its pieces to this reference, and without
    // it the round would not be dealt.
    if (auto* cutter = m_currentPuzzle.Get()) cutter->m_PuzzleGameCore = this;
    StartPuzzleGame();
    m_VoiceHelp = Zelq::AudioController::PlayVoice(OPENING_VOICE, 1.0f, false);
}

void PuzzleGameCore::StartPuzzleGame() {
    // AddPuzzlePartsToList and StartGame run inside this call, so PuzzleSize must be set by now.
    if (auto* cutter = m_currentPuzzle.Get()) cutter->InitPuzzle(PuzzleSize.x, PuzzleSize.y, m_puzzleTexture);
    m_completePuzzles = 0;
    m_puzzlesCount = PuzzleSize.x * PuzzleSize.y;
}

void PuzzleGameCore::AddPuzzlePartsToList(const std::vector<Engine::Ref<PuzzlePart>>& parts) {
    m_puzzleParts.clear();
    for (auto& piece : parts)
        if (piece) AddPuzzlePartToList(piece.Get());
}

void PuzzleGameCore::AddPuzzlePartToList(PuzzlePart* part) {
    if (!part) return;
    m_puzzleParts.emplace_back(part);
    part->OnPointerDownEvent.AddListener(Pressed(this));
}

void PuzzleGameCore::StartGame() {
    m_puzzleParts = Zelq::Utils::Shuffle(m_puzzleParts, true);
    const int rows = PuzzleSize.y;
    // One holder per row of the puzzle, limited by MAX_HOLDERS and by the holders the scene has; a
    // negative row count gives none.
    m_partHoldersCount = rows < 0 ? 0 : std::min({rows, MAX_HOLDERS, static_cast<int>(m_puzzlePartsHolders.size())});
    float s = SMALL_START_SCALE;
    // Puzzles of more than three rows start their pieces at the template's own scale.
    if (rows > 3 && !m_puzzleParts.empty() && m_puzzleParts.front()) s = m_puzzleParts.front()->transform()->localScale().x;

    // The first batch stands one under another, touching: each slot moves down by the half heights
    // of the pieces above it.
    float sum = 0, previousHalf = 0;
    for (int h = 0; h < m_partHoldersCount && !m_puzzleParts.empty(); ++h) {
        Engine::Ref<PuzzlePart> ref = m_puzzleParts.front();
        m_puzzleParts.erase(m_puzzleParts.begin());
        PuzzlePart* piece = ref.Get();
        // A piece that is gone has already left the list, and its holder stays free.
        if (!piece) continue;
        // Set before the height is measured, since that height decides the spacing.
        piece->SetStartScale(s);
        const float half = PuzzlePart::BoundsSize(piece->m_spriteRenderer.Get()).y / 2;
        // Half heights of 1, 1.5 and 1 give offsets of 0, 2.5 and 5.
        if (h > 0) sum += previousHalf + half;
        previousHalf = half;
        PuzzlePartHolder& holder = m_puzzlePartsHolders[static_cast<size_t>(h)];
        // The slot moves first because SetPuzzleToPos copies its position to the piece.
        if (auto* slot = holder.PuzzlePartPosition.Get()) slot->SetPosition(slot->position() - Engine::Vector3{0, sum, 0});
        holder.SetPuzzleToPos(piece);
        piece->OnRightPosition.AddListener(Placed(this));
        piece->SetInteractable();
        m_puzzlePartsOnScene.push_back(ref);
    }
    // The rest wait out of sight; they cannot be picked up until they reach a holder.
    for (auto& ref : m_puzzleParts)
        if (auto* piece = ref.Get()) {
            if (auto* hide = m_puzzleHidePosition.Get()) piece->transform()->SetPosition(hide->position());
            piece->SetStartScale(s);
            piece->SetInteractable(false);
        }
}

// ---- Play ----------------------------------------------------------------------------------------

void PuzzleGameCore::GetNewPuzzlePart() {
    if (m_puzzleParts.empty()) return;
    // Only the first m_partHoldersCount holders take part; later ones in the list are never
    // filled.
    auto free = std::find_if(m_puzzlePartsHolders.begin(), m_puzzlePartsHolders.begin() + m_partHoldersCount,
                             [](const PuzzlePartHolder& h) { return !h.IsUsed; });
    if (free == m_puzzlePartsHolders.begin() + m_partHoldersCount) return;
    Engine::Ref<PuzzlePart> ref = m_puzzleParts.front();
    m_puzzleParts.erase(m_puzzleParts.begin());
    PuzzlePart* piece = ref.Get();
    if (!piece) return;
    // Added as the piece leaves the queue, which happens once, so a placement is counted once.
    piece->OnRightPosition.AddListener(Placed(this));
    m_puzzlePartsOnScene.push_back(ref);
    free->MovePuzzleToPos(piece);
}

void PuzzleGameCore::CheckGameComplete(PuzzlePart* part) {
    // Once the count is full, further reports change nothing.
    if (m_completePuzzles == m_puzzlesCount) return;
    ++m_completePuzzles;
    // Also drops references to destroyed pieces, which would otherwise keep the batch from ever
    // counting as empty.
    std::erase_if(m_puzzlePartsOnScene, [part](const Engine::Ref<PuzzlePart>& p) { return p.Get() == part || !p; });
    // With 12 pieces, 11 placed give about 91.7 and 12 give exactly 100.
    if (m_puzzlesCount > 0 && static_cast<float>(m_completePuzzles) / static_cast<float>(m_puzzlesCount) * 100.0f >= 100.0f) {
        m_IsEndedGame = true;
        StartEnd();
    }
    // New pieces come only when the whole batch is placed. Seven pieces and three holders give
    // batches of 3, 3 and 1.
    if (!m_puzzleParts.empty() && m_puzzlePartsOnScene.empty())
        for (int h = 0; h < m_partHoldersCount; ++h) {
            // Released just before the call, so GetNewPuzzlePart finds a free holder; with the
            // queue empty it does nothing.
            m_puzzlePartsHolders[static_cast<size_t>(h)].ReleasePuzzle();
            GetNewPuzzlePart();
        }
}

void PuzzleGameCore::CompleteGame() {
    // Ends the round whatever the count of placed pieces; setting the flag also stops the idle
    // timer in Update.
    m_IsEndedGame = true;
    StartEnd();
}

void PuzzleGameCore::Update() {
    if (!m_IsEndedGame) m_PuzzleActivityManager->UpdateActivity(Engine::Time::deltaTime());
}

void PuzzleGameCore::PuzzleHelper() {
    // Between batches nothing may wait; there is then nothing to shake.
    if (m_puzzlePartsOnScene.empty()) return;
    const auto& piece = Zelq::Utils::GetRandomElement(
        m_puzzlePartsOnScene, [](const Engine::Ref<PuzzlePart>& p) { return p && !p->CurrentPosition(); });
    // Tested again, so an empty result or a piece that fails the condition is not shaken.
    if (piece && !piece->CurrentPosition()) piece->Shake();
}

void PuzzleGameCore::ResetPuzzleActivity() {
    m_PuzzleActivityManager->ResetActivity();
    // Which piece was shaken is not recorded, so the shake is ended on the whole batch.
    for (auto& piece : m_puzzlePartsOnScene)
        if (piece) piece->KillShakeTween();
}

// ---- End -----------------------------------------------------------------------------------------

void PuzzleGameCore::StartEnd() {
    // CheckGameComplete and CompleteGame can both get here; the flag lets the ending run once.
    if (m_EndStarted) return;
    m_EndStarted = true;
    Engine::StartRoutine(this, EndRoutine(this));
}

Engine::Routine PuzzleGameCore::EndRoutine(PuzzleGameCore* self) {
    co_await Engine::Wait(0.75f);
    if (auto* splash = self->m_PazzleSplash.Get()) splash->Play();
    // Not waited for: the board's bounce of 0.7 s plays along with the sound and the voice.
    if (auto* cutter = self->m_currentPuzzle.Get()) cutter->ShowFinalPicture(nullptr);
    Zelq::AudioController::PlaySound(WIN_SOUND, Zelq::StreamGroup::FX, 1.0f, false);
    Zelq::Audio::PlayingSound voice = Zelq::AudioController::PlayVoice(self->m_Voice, 1.0f, false);
    // The closing screen waits for the voice to finish and then one second more.
    co_await voice;
    co_await Engine::Wait(1.0f);
    // The button's action and the OK target are set before Show, so the screen appears with both
    // in place.
    Congratulation::ActivateContinueButton([] { Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::PuzzleMenu); });
    Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
    Congratulation::Show();
}
