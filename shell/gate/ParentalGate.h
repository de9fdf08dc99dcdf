#pragma once
// The parental gate: a popup asking for the sum of two small numbers with a row of number buttons.
// The right button closes it and runs the guarded action; a wrong one wobbles it; the close button
// and the shaded background close it without the action.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

class Shake;

class PopupController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> CloseButton;   // optional
    Engine::Ref<Engine::UI::Button> ShadowButton;  // optional

    virtual void Show();
    virtual void Close(const std::function<void()>& action);
    void ClosePopup();
};

class ParentAnswer;

class ParentCheckPopup : public PopupController {
public:
    std::vector<Engine::Ref<ParentAnswer>> Answers;
    Engine::Ref<Engine::UI::Text> QuestionText;
    Engine::Ref<Shake> ShakeTarget;  // the wobble

    void SetSucessAction(std::function<void()> action) { _successAction = std::move(action); }
    void SetFailAction(std::function<void()> action) { _failAction = std::move(action); }
    void Show() override;
    void SetAnswers();
    void RightAnswer() { Close(_successAction); }
    void WrongAnswer();
    void ForceClose() { Close(_failAction); }

    [[nodiscard]] int answerResultValue() const { return m_AnswerResultValue; }
    [[nodiscard]] const std::function<void()>& successAction() const { return _successAction; }

private:
    int m_AnswerResultValue = 0;
    std::function<void()> _successAction;
    std::function<void()> _failAction;
};

class ParentAnswer : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> Button;
    Engine::Ref<Engine::UI::Text> AnswerText;
    int Value = 0;
    Engine::Ref<ParentCheckPopup> Popup;
    bool IsRight = false;

    void Awake() override;
    void Answer();
};

class Shake : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Target;  // the object that wobbles; this object when unset
    float RotateAngle = 10.0f;              // degrees
    float RotateTime = 0.3f;                // seconds of the middle swing; the outer ones take half
    float RotateDelay = 1.0f;               // seconds before the next wobble
    bool ShakeAutomaticly = true;

    void OnEnable() override;
    void OnDisable() override;
    void Rotate();
    [[nodiscard]] const Engine::Tween& rotTween() const { return m_RotTween; }

private:
    Engine::Transform* TargetTransform() const;
    Engine::Tween m_RotTween;
};
