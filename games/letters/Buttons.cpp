/*
 * Turns clicks on engine buttons into the game's own event, and gives some buttons a fade and a
 * pulse. A click reaches Clicked through a subscription held while the wrapper is enabled. The
 * fading kind lets its picture take hits once the fade in has finished, and shuts it off at once
 * on the way out. Fade and pulse are separate tweens, and both rely on Awake having found the
 * picture and the resting scale.
 */
#include "games/letters/Buttons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace LearnEnglishLettersAndNumbers {

void ClickedButton::Awake() {
    if (!_button) _button = gameObject()->GetComponent<Engine::UI::Button>();
}

void ClickedButton::OnEnable() {
    auto* button = _button.Get();
    if (!button) return;
    Engine::Ref<ClickedButton> self = this;
    m_Click = button->onClick.Subscribe(Engine::Action([self] {
        if (auto* me = self.Get()) me->Clicked.Invoke();
    }));
}

void FadingClickedButton::Awake() {
    // Must run first: the fallback below reads _button, which the base may only now have found.
    ClickedButton::Awake();
    _image = gameObject()->GetComponent<Engine::UI::Image>();
    if (!_image)
        if (auto* button = _button.Get()) _image = dynamic_cast<Engine::UI::Image*>(button->targetGraphic());
    _group = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    _initialScale = transform()->localScale();
}

// A canvas group on the button fades its icon with it; without one the image alone fades.
void FadingClickedButton::SetImageAlpha(float alpha) {
    if (auto* group = _group.Get()) {
        group->SetAlpha(alpha);
    } else if (auto* image = _image.Get()) {
        Engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

float FadingClickedButton::ImageAlpha() const {
    if (auto* group = _group.Get()) return group->alpha();
    return _image ? _image->color().a : 0;
}

bool FadingClickedButton::TakesHits() const {
    auto* image = _image.Get();
    return image && image->isActiveAndEnabled() && image->raycastTarget;
}

void FadingClickedButton::Enable() {
    auto* image = _image.Get();
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->SetEnabled(true);
    // The old fade ends before the new one starts, so two never drive the alpha together. The new
    // one sets out from the alpha of the moment.
    _fade.Kill();
    Engine::Ref<Engine::UI::Image> imageRef = _image;
    _fade = Engine::Tween::To<float>([this] { return ImageAlpha(); }, [this](float a) { SetImageAlpha(a); }, 1, _fadeDuration,
                                     image->gameObject());
    _fade.SetEase(_fadeEase).OnComplete([imageRef] {
        if (auto* i = imageRef.Get()) i->raycastTarget = true;
    });
}

void FadingClickedButton::Disable() {
    // Killed before the alpha is set, or a running fade would lift it from 0 again.
    _fade.Kill();
    SetImageAlpha(0);
    if (auto* image = _image.Get()) {
        image->raycastTarget = false;
        image->SetEnabled(false);
    }
    DisableHelper();
}

void FadingClickedButton::EnableHelper() {
    // Killing an earlier pulse puts the resting scale back through its OnKill, so the new one
    // swings from rest, 1 to 1.2 with the defaults, and not from somewhere between.
    _helperTween.Kill();
    _helperTween =
        Engine::Tween::Scale(transform(), {.to = _initialScale * _helperScaleMultiplier, .duration = _helperScaleDuration});
    Engine::Ref<FadingClickedButton> self = this;
    _helperTween.SetLoops(-1, Engine::LoopType::Yoyo).OnKill([self] {
        if (auto* me = self.Get()) me->transform()->SetLocalScale(me->_initialScale);
    });
}

void FadingClickedButton::DisableHelper() { _helperTween.Kill(); }

void BackgroundController::Show(bool special) {
    m_Special = special;
    if (auto* d = _defaultSprite.Get()) d->SetActive(!special);
    if (auto* s = _specialSprite.Get()) s->SetActive(special);
}

}  // namespace LearnEnglishLettersAndNumbers
