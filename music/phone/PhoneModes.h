#pragma once
// The toy phone's three modes, one per keyboard:
//   Call         dial up to eight digits, call: beeps, then an answer (chance 0.7) or busy, hang up
//   EnimalCall   an animal key rings, then the animal comes on screen with its dance and its sound;
//                a called animal shows in colour on its key from then on
//   LearnNumber  a number key says its number and shows the digit for a second
// Every enabled mode resets when the keyboard is switched (KeyboardPanel::OnSwitchKeyboard).
#include <memory>
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "music/phone/FlexibleImageContainer.h"
#include "music/phone/PhoneButtons.h"
#include "music/phone/PhoneIcon.h"

namespace Engine {
class Sprite;
}

namespace PhoneGames {

class BaseCall : public Engine::Component {
public:
    bool m_CanClick = true;  // the mode takes key presses

    void OnEnable() override;
    void OnDisable() override;
    virtual void KeyboardPanelOnOnSwitchKeyboard(int index);
    virtual void Reset() = 0;
};

class Call : public BaseCall {
public:
    static constexpr int MAX_DIGITS = 8;
    static constexpr float ANSWER_ABOVE = 0.3f;  // a draw in 0..1 above this answers

    std::string m_Beeps;
    std::string m_EndCallSound;
    std::vector<std::string> m_ReactionForCall;  // one plays when somebody answers
    Engine::Ref<FlexibleImageContainer> m_Container;
    Engine::Ref<Engine::UI::CanvasGroup> m_NumberCroup;
    Engine::Ref<PhoneIcon> m_CallIcon;                             // talking
    Engine::Ref<PhoneIcon> m_CallingIcon;                          // ringing
    Engine::Ref<PhoneIcon> m_EndCallIcon;                          // hung up
    std::vector<std::shared_ptr<Engine::Sprite>> m_NumberSprites;  // by digit

    void ClickNumberButton(int digit);
    void CallClick();
    void CancellButtonClick();
    void Reset() override;

    [[nodiscard]] const std::string& Number() const { return m_Number; }
    [[nodiscard]] bool IsCanceled() const { return m_Canceled; }
    [[nodiscard]] const Zelq::Audio::PlayingSound& Sound() const { return m_Sound; }

private:
    void OnBeepsEnd(int call);
    void Answer(int call);
    void EndCall();

    Zelq::Audio::PlayingSound m_Sound;
    std::string m_Number;
    bool m_Canceled = false;
    int m_CallId = 0;  // callbacks of an earlier call see another id and do nothing
};

class EnimalCall : public BaseCall {
public:
    static constexpr int LOCKED_ENIMAL = 0;
    static constexpr int UN_LOCKED_ENIMAL = 1;
    static constexpr float RESET_DELAY = 2.0f;  // seconds from the hang-up to idle

    std::string m_Beeps;
    std::string m_EndCallSound;
    Engine::Ref<PhoneIcon> m_IconAnimalCall;
    Engine::Ref<Engine::GameObject> m_EndCallEnimalScreen;

    void StartCall(PhoneButtonAnimals* key);
    void CancellCall();
    void Reset() override;

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool IsCanceled() const { return m_Canceled; }
    [[nodiscard]] Engine::GameObject* CurrentAnimal() const { return m_CurrentAnimal.Get(); }
    [[nodiscard]] const Zelq::Audio::PlayingSound& Sound() const { return m_Sound; }

private:
    void OnBeepsEnd(int call, Engine::Ref<PhoneButtonAnimals> key);
    void AnimalDone();
    void CallEnd();

    Engine::Ref<Engine::GameObject> m_CurrentAnimal;
    Engine::Ref<Engine::GameObject> m_CurrentCallScreen;
    Zelq::Audio::PlayingSound m_Sound;
    bool m_Canceled = false;
    int m_CallId = 0;
    Engine::RoutineHandle m_PendingReset;
};

class LearnNumber : public BaseCall {
public:
    static constexpr float SHOW_SECONDS = 1.0f;

    Engine::Ref<Engine::UI::Image> m_NumberImage;
    std::vector<std::shared_ptr<Engine::Sprite>> m_NumberSprites;  // by number

    void ButtonClicked(PhoneButtonNumbers* key);
    void ResetNumber();
    // Clears the digit and takes keys again, so a keyboard switch that cuts the display short
    // does not leave the number keys dead.
    void Reset() override;

private:
    Engine::RoutineHandle m_PendingReset;
};

}  // namespace PhoneGames
