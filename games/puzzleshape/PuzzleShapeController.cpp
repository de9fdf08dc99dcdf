/*
 * Steps through the pictures one at a time. Start activates the front item of the current list;
 * the class-wide completion event starts a timed sequence whose last step, NextPuzzle, brings
 * another picture or ends with the overlay. The picture on screen is whatever stands at the front
 * of the list that m_CurrentIsHard selects, so changing the flag or shuffling the list changes
 * what CurrentPuzzle returns.
 */
#include "games/puzzleshape/PuzzleShapeController.h"

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "games/puzzleshape/PuzzleShapeItem.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/extensions/Extensions.h"

namespace PuzzleShape {

PuzzleShapeItem* PuzzleShapeController::CurrentPuzzle() const {
    const auto& list = m_CurrentIsHard ? m_HardPuzzles : m_Puzzles;
    return list.empty() ? nullptr : list.front().Get();
}

// Index 0 needs its own test because 0 % 3 is also 0: indexes 0, 1 and 2 give normal pictures, 3 a
// hard one.
void PuzzleShapeController::SelectPuzzles() { m_CurrentIsHard = m_Index % 3 == 0 && m_Index > 0; }

void PuzzleShapeController::SetFirstActive(bool on) {
    if (auto* item = CurrentPuzzle()) item->gameObject()->SetActive(on);
}

void PuzzleShapeController::Start() {
    SelectPuzzles();
    SetFirstActive(true);
    Zelq::Utils::ShuffleThis(m_BGColors);
    if (auto* bg = m_BGSpriteRenderer.Get(); bg && !m_BGColors.empty()) bg->color = m_BGColors.front();
}

void PuzzleShapeController::OnEnable() {
    PuzzleShapeItem::OnPuzzleComplete().AddListener(Engine::Delegate<>::Bind(this, &PuzzleShapeController::OnPuzzleComplete));
}

void PuzzleShapeController::OnDisable() {
    PuzzleShapeItem::OnPuzzleComplete().RemoveListener(Engine::Delegate<>::Bind(this, &PuzzleShapeController::OnPuzzleComplete));
    TweenUtils::KillIfValid(m_Sequence);
}

void PuzzleShapeController::OnPuzzleComplete() {
    // A sequence still running is dropped, so a repeated event restarts the wait instead of
    // advancing twice.
    TweenUtils::KillIfValid(m_Sequence);
    m_Sequence = Engine::Sequence::Create();
    m_Sequence.SetTarget(gameObject());
    m_Sequence.AppendInterval(CHIMES_DELAY)
        .AppendCallback([this] {
            Zelq::AudioController::PlaySound("chimes2", Zelq::StreamGroup::FX, 1.0f, false);
            if (auto* splash = m_CompleteSplash.Get()) splash->Play();
        })
        .AppendInterval(SPLASH_TIME)
        .AppendCallback([this] {
            if (auto* splash = m_CompleteSplash.Get()) splash->Stop();
        })
        .AppendInterval(NEXT_DELAY)
        .AppendCallback([this] { NextPuzzle(); });
}

void PuzzleShapeController::NextPuzzle() {
    if (m_CurrentIsHard) {
        Congratulation::ActivateContinueButton(
            [] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
        Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
        Congratulation::Show();
        return;
    }
    ++m_Index;
    // Must come before the selection and the shuffle; after either, CurrentPuzzle may return
    // another item and the old picture would stay active.
    SetFirstActive(false);
    SelectPuzzles();
    Zelq::Utils::ShuffleThis(CurrentPuzzles());
    SetFirstActive(true);
}

}  // namespace PuzzleShape
