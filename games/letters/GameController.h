#pragma once
// The letters and numbers game's flow over three screens: the child picks a sign from a scrolling
// list, traces it, hears praise and the sign's name, then finds the word cards that belong to it
// among others; when all are found the well-done overlay ends the game.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "games/letters/SignData.h"

namespace Engine {
class GameObject;
}

namespace LearnEnglishLettersAndNumbers {

class AudioController;
class BackgroundController;
class ClickedButton;
class FadingClickedButton;
class FillingController;
class SelectablePanel;
class SignButton;
class WordPanel;
class WritingTutorial;

class GameController : public Engine::Component {
public:
    std::vector<Engine::Ref<SignData>> _signData;
    Engine::Ref<Engine::GameObject> _selectSignCanvas;
    Engine::Ref<Engine::GameObject> _backToMainMenuButtonCanvas;
    Engine::Ref<Engine::GameObject> _fillSignCanvas;
    Engine::Ref<Engine::GameObject> _selectSuitableSignCanvas;
    Engine::Ref<BackgroundController> _backgroundController;
    Engine::Ref<WritingTutorial> _writingTutorial;
    Engine::Ref<FillingController> _fillingController;
    Engine::Ref<WordPanel> _wordPanel;
    Engine::Ref<AudioController> _audioController;
    std::vector<Engine::Ref<SelectablePanel>> _selectablePanels;  // reordered in place on each visit
    Engine::Ref<ClickedButton> _backToSelectSignMenuButton;
    Engine::Ref<ClickedButton> _backToFillSignMenuButton;
    Engine::Ref<FadingClickedButton> _goToSelectSuitableSignMenuButton;
    Engine::Ref<FadingClickedButton> _goToSelectSignMenuButton;
    std::vector<Engine::Ref<SignButton>> _selectSignButtons;
    float m_DelayForSignHelp = 5;  // seconds without a find before the next right card is pointed at
    float m_DelayForOverlay = 2;   // seconds from the last find to the well-done overlay

    [[nodiscard]] SignData* CurrentSign() const { return _currentSignData.Get(); }
    [[nodiscard]] int CurrentPatternCount() const { return _currentPatternCount; }
    [[nodiscard]] int AlreadyCorrectPatternCount() const { return _alreadyCorrectPatternCount; }

    void GoToFillSignMenu(Sign sign);
    void AllowFilling();
    void RepeatTutorial(int partIndex);
    void ResumeFilling();
    void OnFillingCompleted(Sign sign);
    void GoToSelectSuitableSignMenu();
    void SelectablePanelOnClicked(SelectablePanel* panel);
    void BackToSelectSignMenu();
    void BackToFillSignMenu();
    void GoToSelectSignMenu();
    void HideFillPointers();
    void VoiceSuccessSignStart();
    void VoiceSuccessSignEnd();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowScreen(const Engine::Ref<Engine::GameObject>& screen, bool shown);
    void ShowSign(bool shown);
    void SetWordPanel();
    void FillCards();
    void ResetCards();
    void StartHelper();
    void StopHelper();
    void SetTracingButtonsInteractable(bool interactable);
    static Engine::Routine Helper(GameController* self);

    Engine::Ref<SignData> _currentSignData;
    int _currentPatternCount = 0;
    int _alreadyCorrectPatternCount = 0;
    bool _wasFillingControllerSlept = false;
    Engine::RoutineHandle m_HelperCoroutine;
    std::vector<Engine::Subscription> m_Subscriptions;
};

}  // namespace LearnEnglishLettersAndNumbers
