#pragma once
// The small button wrappers the letters game listens to, and the background switch.
//   ClickedButton        raises Clicked while enabled.
//   FadingClickedButton  fades in before it takes taps; off at once; an optional pulse.
//   SignButton           a sign in the list, raising Clicked(sign).
//   BackgroundController the default and the word cards' backgrounds.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "games/letters/SignData.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Image;
}  // namespace UI
}  // namespace Engine

namespace LearnEnglishLettersAndNumbers {

class ClickedButton : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> _button;  // the button on this object when none is given
    Engine::Event<> Clicked;
    [[nodiscard]] Engine::UI::Button* Button() const { return _button.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { m_Click.Reset(); }

private:
    Engine::Subscription m_Click;
};

class FadingClickedButton : public ClickedButton {
public:
    float _fadeDuration = 0.4f;  // seconds
    Engine::Ease _fadeEase = Engine::Ease::OutQuad;
    float _helperScaleMultiplier = 1.2f;
    float _helperScaleDuration = 0.5f;  // seconds

    // Image on, fades in, then takes taps.
    void Enable();
    // Off at once: no taps even before the zero-length fade has run.
    void Disable();
    void EnableHelper();
    void DisableHelper();
    [[nodiscard]] bool TakesHits() const;

    void Awake() override;

private:
    void SetImageAlpha(float alpha);
    [[nodiscard]] float ImageAlpha() const;
    Engine::Ref<Engine::UI::Image> _image;  // its own image, else its button's picture
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Vector3 _initialScale{1, 1, 1};
    Engine::Tween _helperTween;
    Engine::Tween _fade;
};

class SignButton : public Engine::Component {
public:
    Sign _sign = Sign::A;
    Engine::Event<Sign> Clicked;
    void OnClicked() { Clicked.Invoke(_sign); }
};

// Shows the default background or the special one (the word cards').
class BackgroundController : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _defaultSprite;
    Engine::Ref<Engine::GameObject> _specialSprite;
    void SetDefaultSprite() { Show(false); }
    void SetSpecialSprite() { Show(true); }
    [[nodiscard]] bool IsSpecial() const { return m_Special; }

private:
    void Show(bool special);
    bool m_Special = false;
};

}  // namespace LearnEnglishLettersAndNumbers
