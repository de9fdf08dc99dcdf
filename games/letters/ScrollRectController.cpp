/*
 * Saves the horizontal scroll position on disable and tweens back to it on start. When the stored
 * position is 0, Start plays a there-and-back showcase instead, once per scene, guarded by a
 * preference flag. Both tweens read and write through Position and SetPosition.
 */
#include "games/letters/ScrollRectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScrollRect.h"

namespace LearnEnglishLettersAndNumbers {

float ScrollRectController::Position() const { return _scrollRect ? _scrollRect->horizontalNormalizedPosition() : 0; }

void ScrollRectController::SetPosition(float p) {
    if (auto* scroll = _scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(p);
}

void ScrollRectController::Start() {
    auto* scroll = _scrollRect.Get();
    if (!scroll) return;
    const float stored = Engine::PlayerPrefs::GetFloat(ScrollRectValuePrefs, 0);
    auto get = [this] { return Position(); };
    auto set = [this](float p) { SetPosition(p); };
    // A stored 0 means either nothing saved or a list left at its start, so both cases go on to
    // the showcase check.
    if (stored != 0) {
        m_Scroll = Engine::Tween::To<float>(get, set, stored, _scrollToEndDuration, gameObject());
        return;
    }
    const std::string key = std::string(KEY) + Engine::SceneManager::GetActiveScene().name();
    if (Engine::PlayerPrefs::GetInt(key, 0) == 1) return;
    SetPosition(0);
    m_Showcase = Engine::Sequence::Create();
    // With the default fields this takes 1.5 s to the end, 0.5 s of pause and 3 s back, 5 s in
    // all.
    m_Showcase.Append(Engine::Tween::To<float>(get, set, 1, _duration * 0.5f, gameObject()).SetEase(Engine::Ease::Linear))
        .AppendInterval(_interval)
        .Append(Engine::Tween::To<float>(get, set, 0, _duration, gameObject()).SetEase(Engine::Ease::Linear));
    m_Showcase.SetEase(_ease).SetTarget(gameObject());
    // The flag is set as the showcase begins, so one cut short is not played again.
    Engine::PlayerPrefs::SetInt(key, 1);
}

void ScrollRectController::OnDisable() {
    // Without this check a lost scroll rect would overwrite the stored position with Position's
    // fallback of 0.
    if (_scrollRect) Engine::PlayerPrefs::SetFloat(ScrollRectValuePrefs, Position());
}

}  // namespace LearnEnglishLettersAndNumbers
