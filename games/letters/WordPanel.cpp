/*
 * Shows a picture with its word and, for selectable panels, handles clicks, right and wrong
 * answers and a hint. The base panel fades its three graphics as one through _sequence, while the
 * selectable one adds separate tweens for panel scale, letter scale and shake. Awake records the
 * starting scales that Reset and Helper return to, so it must run before them. Clicks are gated by
 * the picture's raycastTarget, and _wasInteractionForbidden keeps a finishing animation from
 * reopening them.
 */
#include "games/letters/WordPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/extensions/Extensions.h"

namespace LearnEnglishLettersAndNumbers {

namespace {
// Changes only the alpha, so a tint set on the graphic survives the fade.
void SetGraphicAlpha(Engine::UI::Graphic* g, float alpha) {
    if (!g) return;
    Engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}
}  // namespace

// ---- WordPanel ----------------------------------------------------------------------------

void WordPanel::SetAlpha(float alpha) {
    SetGraphicAlpha(_image.Get(), alpha);
    SetGraphicAlpha(_capitalLetterImage.Get(), alpha);
    SetGraphicAlpha(_leftoverWordImage.Get(), alpha);
}

Engine::UI::Image* WordPanel::Image() const { return _image.Get(); }

// The picture speaks for all three graphics, as SetAlpha gives them the same value; without a
// picture a fade starts from 0.
float WordPanel::Alpha() const {
    auto* image = _image.Get();
    return image ? image->color().a : 0;
}

void WordPanel::Set(std::shared_ptr<Engine::Sprite> picture, const std::string& capitalLetter, const std::string& leftoverWord) {
    if (auto* image = _image.Get()) image->SetSprite(std::move(picture));
    // The texts are filled only while the capital's text is active and enabled; otherwise just the
    // picture changes and the old texts stay.
    if (auto* capital = _capitalLetterImage.Get(); capital && capital->isActiveAndEnabled()) {
        capital->SetText(capitalLetter);
        if (auto* rest = _leftoverWordImage.Get()) {
            rest->SetText(leftoverWord);
            FitWord(capital, rest);
        }
    }
    // A fade still running would overwrite the alpha set on the next line.
    _sequence.Pause();
    SetAlpha(_startFadeValue);
}

// The texts' native size: each as wide as its text, the two side by side in the middle of the
// panel, the rest narrowed (and its text shrunk) when the word is wider than the panel.
void WordPanel::FitWord(Engine::UI::Text* capital, Engine::UI::Text* rest) {
    auto* capitalRect = capital->gameObject()->rectTransform();
    auto* restRect = rest->gameObject()->rectTransform();
    auto* panel = capitalRect ? dynamic_cast<Engine::RectTransform*>(capitalRect->parent()) : nullptr;
    if (!restRect || !panel) return;
    const float capitalWidth = capital->preferredWidth();
    // For a panel 300 wide, a capital of 50 and a rest of 240, room is 210, so the rest gets 210.
    // The word is then 260 wide and left is -130, which puts the centres at -105 for the capital
    // and 25 for the rest.
    const float room = std::max(0.0f, panel->rect().width - 40 - capitalWidth);
    const float restWidth = std::min(rest->preferredWidth(), room);
    const float left = -(capitalWidth + restWidth) / 2;
    // The extra 2 units give each text a little slack; the positions are worked out from the
    // widths without it.
    capitalRect->SetSizeDelta({capitalWidth + 2, capitalRect->sizeDelta().y});
    capitalRect->SetAnchoredPosition({left + capitalWidth / 2, capitalRect->anchoredPosition().y});
    restRect->SetSizeDelta({restWidth + 2, restRect->sizeDelta().y});
    restRect->SetAnchoredPosition({left + capitalWidth + restWidth / 2, restRect->anchoredPosition().y});
}

void WordPanel::DoFade(float end, float duration) {
    // Only one fade may write the alpha, so the old one ends where it is and the new one starts
    // from the alpha it left.
    _sequence.Kill();
    _sequence = Engine::Sequence::Create();
    _sequence.Append(
        Engine::Tween::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, end, duration, gameObject())
            .SetEase(Engine::Ease::Linear));
    _sequence.SetEase(_fadeEase).SetTarget(gameObject());
}

// ---- SelectablePanel ----------------------------------------------------------------------

void SelectablePanel::Awake() {
    // These scales must be read before any tween changes them, because they are the values that
    // Reset and Helper(false) go back to.
    _startLocalScale = transform()->localScale();
    if (auto* image = _image.Get()) _button = image->gameObject()->GetComponent<Engine::UI::Button>();
    if (auto* capital = _capitalLetterImage.Get()) _startTextScale = capital->transform()->localScale();
}

void SelectablePanel::OnEnable() {
    if (auto* button = _button.Get()) {
        Engine::Ref<SelectablePanel> self = this;
        // The handle is kept so that OnDisable can drop the subscription; each enabling then adds
        // just one.
        m_Click = button->onClick.Subscribe(Engine::Action([self] {
            if (auto* me = self.Get()) me->Clicked.Invoke(me);
        }));
    }
}

void SelectablePanel::OnDisable() {
    m_Click.Reset();
    Helper(false);
}

bool SelectablePanel::IsActive() const {
    auto* image = _image.Get();
    return image && image->isActiveAndEnabled() && image->raycastTarget;
}

void SelectablePanel::ChangeInteraction(bool interactable) {
    if (auto* image = _image.Get()) image->raycastTarget = interactable;
}

void SelectablePanel::ForbidInteraction() {
    // The flag outlasts the moment: MakeIncorrect checks it when its animation ends, so a ban made
    // meanwhile still holds.
    _wasInteractionForbidden = true;
    ChangeInteraction(false);
}

void SelectablePanel::AllowInteraction() {
    _wasInteractionForbidden = false;
    ChangeInteraction(true);
}

void SelectablePanel::Set(std::shared_ptr<Engine::Sprite> picture, const std::string& capitalLetter,
                          const std::string& leftoverWord, const std::string& voiceText) {
    WordPanel::Set(std::move(picture), capitalLetter, leftoverWord);
    _voiceText = voiceText;
}

void SelectablePanel::MakeCorrect() {
    // The hint has to end first, or the letter would go on pulsing on a solved panel.
    Helper(false);
    ChangeInteraction(false);
    DoFade(1, _fadeDuration);
    TweenUtils::KillIfValid(_scaleTweener);
    // The target is worked out from the present scale, so calls add up: with a multiplier of 1.2,
    // two finished calls take a scale of 1 to 1.44. Reset undoes this.
    _scaleTweener = Engine::Tween::Scale(
        transform(), {.to = transform()->localScale() * _scaleMultiplier, .duration = _fadeDuration, .ease = _fadeEase});
}

void SelectablePanel::MakeIncorrect() {
    ChangeInteraction(false);
    TweenUtils::KillIfValid(_scaleTweener);
    Engine::Ref<SelectablePanel> self = this;
    // The panel shrinks for half the fade time and the second loop brings it back, so the whole
    // takes _fadeDuration and ends at the scale it began with.
    _scaleTweener = Engine::Tween::Scale(
        transform(), {.to = transform()->localScale() / _scaleMultiplier, .duration = _fadeDuration / 2, .ease = _fadeEase});
    _scaleTweener.SetLoops(2, Engine::LoopType::Yoyo).OnComplete([self] {
        if (auto* me = self.Get(); me && !me->_wasInteractionForbidden) me->ChangeInteraction(true);
    });
}

void SelectablePanel::Helper(bool active) {
    // Both tweens write the letter's scale, so neither may run on beside the one started below.
    _helper.Kill();
    _letterBack.Kill();
    auto* capital = _capitalLetterImage.Get();
    Engine::Transform* letter = capital ? capital->transform() : nullptr;
    if (active) {
        if (letter) {
            // The target comes from the recorded scale, not the present one, so asking for the
            // hint repeatedly does not make the letter grow further.
            _helper = Engine::Tween::Scale(
                letter, {.to = _startTextScale * _scaleMultiplier, .duration = _fadeDuration / 2, .ease = _fadeEase});
            // The pulse has no end of its own; it runs until the next Helper call kills it.
            _helper.SetLoops(-1, Engine::LoopType::Yoyo);
        }
        Shake();
    } else if (letter) {
        _letterBack = Engine::Tween::Scale(letter, {.to = _startTextScale, .duration = 0.5f});
    }
}

void SelectablePanel::Shake() {
    _shake.Kill();
    Engine::Transform* t = transform();
    // A shake cut short can leave the panel tilted, so each one starts from upright.
    t->SetLocalEulerAngles({0, 0, 0});
    // Four tilts of a fifth each and a return of a third add up to slightly more than
    // _shakeDuration: for 1.5 s it is 4 x 0.3 + 0.5 = 1.7 s.
    const float step = _shakeDuration / 5;
    _shake = Engine::Sequence::Create();
    for (int i = 0; i < 4; ++i) {
        // Even steps tilt by the negated rotation and odd ones by the rotation itself, so the
        // panel swings to both sides before settling.
        const Engine::Vector3 to = i % 2 == 0 ? _shakeRotation * -1.0f : _shakeRotation;
        _shake.Append(Engine::Tween::Rotate(t, {.to = to, .duration = step, .local = true}));
    }
    _shake.Append(Engine::Tween::Rotate(t, {.to = {0, 0, 0}, .duration = _shakeDuration / 3, .local = true}));
    _shake.SetTarget(gameObject());
}

void SelectablePanel::Reset() {
    // The scale tween must be gone before the starting scale is restored below, or it would write
    // over it.
    TweenUtils::KillIfValid(_scaleTweener);
    _wasInteractionForbidden = false;
    ChangeInteraction(true);
    // The zero-length fade replaces any running one and is completed at once; the direct SetAlpha
    // after it fixes the value without waiting for a tween update.
    DoFade(_startFadeValue, 0);
    _sequence.Complete();
    SetAlpha(_startFadeValue);
    transform()->SetLocalScale(_startLocalScale);
    // The letter eases back over half a second, while the panel's own scale is restored at once.
    Helper(false);
}

}  // namespace LearnEnglishLettersAndNumbers
