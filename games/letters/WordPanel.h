#pragma once
// The word under a traced sign (WordPanel) and the word cards to choose from (SelectablePanel): a
// picture with its word split into the capital first letter and the rest. Cards grow when found,
// wobble when wrong, and pulse and shake as a hint.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Sprite;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace LearnEnglishLettersAndNumbers {

class WordPanel : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Ref<Engine::UI::Text> _capitalLetterImage;  // the word's capital first letter
    Engine::Ref<Engine::UI::Text> _leftoverWordImage;   // the rest of the word
    float _startFadeValue = 0.4f;                       // alpha 0..1 the panel shows at first
    float _fadeDuration = 0.5f;                         // seconds
    Engine::Ease _fadeEase = Engine::Ease::OutQuad;

    [[nodiscard]] Engine::UI::Image* Image() const;
    [[nodiscard]] float StartFadeValue() const { return _startFadeValue; }
    [[nodiscard]] float FadeDuration() const { return _fadeDuration; }
    [[nodiscard]] Engine::Ease FadeEase() const { return _fadeEase; }

    // The picture and, when the capital letter shows, the word; a running fade pauses and the
    // three jump to the start alpha.
    void Set(std::shared_ptr<Engine::Sprite> picture, const std::string& capitalLetter, const std::string& leftoverWord);
    // The picture and the word fade to alpha `end` together over `duration` seconds.
    void DoFade(float end, float duration);
    void MakeGraduallyFullyVisible() { DoFade(1, _fadeDuration); }
    [[nodiscard]] float Alpha() const;  // the picture's alpha

protected:
    void SetAlpha(float alpha);
    static void FitWord(Engine::UI::Text* capital, Engine::UI::Text* rest);
    Engine::Sequence _sequence;
};

class SelectablePanel : public WordPanel {
public:
    float _scaleMultiplier = 1.2f;
    Engine::Vector3 _shakeRotation{0, 0, 12};  // degrees
    float _shakeDuration = 0.6f;               // seconds
    Engine::Event<SelectablePanel*> Clicked;

    [[nodiscard]] const std::string& VoiceText() const { return _voiceText; }
    // Whether the picture takes pointer hits now.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsHelping() const { return _helper.IsActive(); }
    [[nodiscard]] bool WasInteractionForbidden() const { return _wasInteractionForbidden; }

    void Set(std::shared_ptr<Engine::Sprite> picture, const std::string& capitalLetter, const std::string& leftoverWord,
             const std::string& voiceText);
    // Found: the hint ends, no more hits, fades in fully and grows.
    void MakeCorrect();
    // Wrong: no hits while it shrinks and comes back, then hits again unless forbidden meanwhile.
    void MakeIncorrect();
    // Pulses the capital letter and shakes the card; off brings the letter back in 0.5 s.
    void Helper(bool active);
    void ForbidInteraction();
    void AllowInteraction();
    void ChangeInteraction(bool interactable);
    // Back to the card's first look: hits on, start alpha, start scale, no hint.
    void Reset();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Shake();
    std::string _voiceText;
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Tween _helper;      // the pulse of the capital letter
    Engine::Tween _letterBack;  // the letter returning to its size after a pulse
    Engine::Sequence _shake;
    Engine::Tween _scaleTweener;
    bool _wasInteractionForbidden = false;
    Engine::Vector3 _startLocalScale{1, 1, 1};
    Engine::Vector3 _startTextScale{1, 1, 1};
    Engine::Subscription m_Click;
};

}  // namespace LearnEnglishLettersAndNumbers
