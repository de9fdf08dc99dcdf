/*
 * Runs the game as a chain of event handlers that switch between the sign list, the tracing screen
 * and the word cards. Choosing a sign plays the demonstration, whose end arms the tracing; a
 * finished tracing starts the praise, and the end of the praise opens the cards. The handlers
 * share the current sign, so it has to be set before the steps that show it or fill the word
 * panel. On the cards, the order of _selectablePanels decides which ones are right, and the click
 * handler and the hint routine both depend on it.
 */
#include "games/letters/GameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "games/letters/Buttons.h"
#include "games/letters/FillingController.h"
#include "games/letters/LettersAudio.h"
#include "games/letters/WordPanel.h"
#include "games/letters/WritingTutorial.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace LearnEnglishLettersAndNumbers {

void GameController::OnEnable() {
    // The subscriptions live as long as this list, so emptying it first keeps a handler from being
    // attached twice.
    m_Subscriptions.clear();
    for (auto& b : _selectSignButtons)
        if (auto* button = b.Get())
            m_Subscriptions.push_back(
                button->Clicked.Subscribe(Engine::Delegate<Sign>::Bind(this, &GameController::GoToFillSignMenu)));
    if (auto* tutorial = _writingTutorial.Get())
        m_Subscriptions.push_back(tutorial->Completed.Subscribe(Engine::Action::Bind(this, &GameController::AllowFilling)));
    if (auto* filling = _fillingController.Get()) {
        m_Subscriptions.push_back(
            filling->OnFillingCompleted.Subscribe(Engine::Delegate<Sign>::Bind(this, &GameController::OnFillingCompleted)));
        m_Subscriptions.push_back(filling->OnSlept.Subscribe(Engine::Delegate<int>::Bind(this, &GameController::RepeatTutorial)));
        m_Subscriptions.push_back(filling->OnResumed.Subscribe(Engine::Action::Bind(this, &GameController::ResumeFilling)));
    }
    // Serves the buttons held as plain ClickedButton; the fading ones have a Ref type of their own
    // and are subscribed separately below.
    const auto listen = [this](const Engine::Ref<ClickedButton>& b, void (GameController::*handler)()) {
        if (auto* button = b.Get()) m_Subscriptions.push_back(button->Clicked.Subscribe(Engine::Action::Bind(this, handler)));
    };
    listen(_backToSelectSignMenuButton, &GameController::BackToSelectSignMenu);
    listen(_backToFillSignMenuButton, &GameController::BackToFillSignMenu);
    if (auto* b = _goToSelectSuitableSignMenuButton.Get())
        m_Subscriptions.push_back(b->Clicked.Subscribe(Engine::Action::Bind(this, &GameController::GoToSelectSuitableSignMenu)));
    if (auto* b = _goToSelectSignMenuButton.Get())
        m_Subscriptions.push_back(b->Clicked.Subscribe(Engine::Action::Bind(this, &GameController::GoToSelectSignMenu)));
    for (auto& p : _selectablePanels)
        if (auto* panel = p.Get())
            m_Subscriptions.push_back(panel->Clicked.Subscribe(
                Engine::Delegate<SelectablePanel*>::Bind(this, &GameController::SelectablePanelOnClicked)));
    if (auto* audio = _audioController.Get()) {
        m_Subscriptions.push_back(
            audio->VoiceSuccessSignStart.Subscribe(Engine::Action::Bind(this, &GameController::VoiceSuccessSignStart)));
        m_Subscriptions.push_back(
            audio->VoiceSuccessSignEnd.Subscribe(Engine::Action::Bind(this, &GameController::VoiceSuccessSignEnd)));
        // Played after the voice events have been subscribed, as the spoken invitation to choose a
        // sign.
        audio->PlayVoiceSelectSignTutorial();
    }
}

void GameController::OnDisable() {
    m_Subscriptions.clear();
    // Clearing the subscriptions does not end the hint routine, which runs on its own and has to
    // be stopped separately.
    StopHelper();
}

// ---- Small steps --------------------------------------------------------------------------

void GameController::ShowScreen(const Engine::Ref<Engine::GameObject>& screen, bool shown) {
    if (auto* go = screen.Get()) go->SetActive(shown);
}

void GameController::ShowSign(bool shown) {
    if (auto* sign = _currentSignData.Get()) sign->gameObject()->SetActive(shown);
}

void GameController::SetWordPanel() {
    auto* sign = _currentSignData.Get();
    auto* panel = _wordPanel.Get();
    if (!sign || !panel) return;
    const Pattern* pattern = sign->CurrentPattern();
    // Without a current pattern the panel still gets the sign's picture, with both texts empty.
    panel->Set(sign->GetWordPanelSprite(), pattern ? pattern->_capitalLetter : "", pattern ? pattern->_leftoverWord : "");
}

void GameController::HideFillPointers() {
    if (auto* filling = _fillingController.Get()) filling->SetFillPointersVisibility(false);
}

void GameController::SetTracingButtonsInteractable(bool interactable) {
    // Either wrapper may be missing, and a wrapper may have no button, so the list can hold nulls
    // and the loop skips them.
    for (Engine::UI::Button* b : {_backToSelectSignMenuButton ? _backToSelectSignMenuButton->Button() : nullptr,
                                  _goToSelectSuitableSignMenuButton ? _goToSelectSuitableSignMenuButton->Button() : nullptr})
        if (b) b->SetInteractable(interactable);
}

void GameController::StopHelper() {
    Engine::StopRoutine(m_HelperCoroutine);
    m_HelperCoroutine = {};
}

void GameController::StartHelper() {
    // The old routine goes first, so at most one is running and the wait begins anew. A find calls
    // this to give the child the full delay before the next hint.
    StopHelper();
    if (gameObject()->activeInHierarchy()) m_HelperCoroutine = Engine::StartRoutine(this, Helper(this));
}

// The right cards come first and found cards take no hits, so the first card that still takes
// hits is the next right card to find.
Engine::Routine GameController::Helper(GameController* self) {
    for (;;) {
        // The wait comes before the search, so a card found in the meantime is no longer a
        // candidate. With the default of 5, a child who finds nothing gets a hint about every 5
        // seconds.
        co_await Engine::Wait(self->m_DelayForSignHelp);
        for (auto& p : self->_selectablePanels)
            if (auto* panel = p.Get(); panel && panel->IsActive()) {
                panel->Helper(true);
                // Leaves just the search, not the outer loop: one card is pointed at, then the
                // waiting starts again.
                break;
            }
    }
}

// ---- Choosing and tracing -----------------------------------------------------------------

void GameController::GoToFillSignMenu(Sign sign) {
    auto it = std::find_if(_signData.begin(), _signData.end(),
                           [sign](const Engine::Ref<SignData>& s) { return s && s->SignEnum() == sign; });
    // Leaves before any screen has changed, so an unknown sign keeps the child on the list.
    if (it == _signData.end()) return;  // the scene has no such sign
    if (auto* filling = _fillingController.Get()) filling->SetFillPointersVisibility(true);
    ShowScreen(_selectSignCanvas, false);
    ShowScreen(_backToMainMenuButtonCanvas, false);
    // Set before ShowSign and SetWordPanel, which both read the current sign. SetPattern likewise
    // has to come before SetWordPanel, which takes its texts from the pattern then current.
    _currentSignData = *it;
    ShowScreen(_fillSignCanvas, true);
    if (auto* bg = _backgroundController.Get()) bg->SetDefaultSprite();
    ShowSign(true);
    (*it)->SetPattern();
    SetWordPanel();
    if (auto* tutorial = _writingTutorial.Get()) tutorial->Play(it->Get());
    if (auto* audio = _audioController.Get()) audio->PlayVoiceFillSignTutorial();
}

void GameController::AllowFilling() {
    // A demonstration that was repeated because of idleness returns to the tracing under way.
    // Calling Allow here would go back to part 0 and lose the strokes already done.
    if (_wasFillingControllerSlept) {
        ResumeFilling();
        return;
    }
    if (auto* filling = _fillingController.Get()) filling->Allow(_currentSignData.Get());
}

void GameController::RepeatTutorial(int partIndex) {
    // Set before the demonstration plays, so that its completion is taken as a repeat by
    // AllowFilling.
    _wasFillingControllerSlept = true;
    if (auto* tutorial = _writingTutorial.Get()) tutorial->PlayFirstInterval(partIndex);
}

// Also runs on each armed frame with the finger down, through OnResumed, so it has to stay cheap
// and harmless when repeated.
void GameController::ResumeFilling() {
    _wasFillingControllerSlept = false;
    if (auto* tutorial = _writingTutorial.Get()) tutorial->Stop();
}

void GameController::OnFillingCompleted(Sign sign) {
    // The voice carries the flow onward: its start event locks the tracing buttons, and its end
    // event unlocks them and opens the cards.
    if (auto* audio = _audioController.Get()) audio->PlayVoiceSuccessSign(sign);
    if (auto* panel = _wordPanel.Get()) panel->MakeGraduallyFullyVisible();
    HideFillPointers();
    // Offers the same step as the end of the voice, since its click leads to
    // GoToSelectSuitableSignMenu too.
    if (auto* b = _goToSelectSuitableSignMenuButton.Get()) b->Enable();
}

void GameController::VoiceSuccessSignStart() { SetTracingButtonsInteractable(false); }

void GameController::VoiceSuccessSignEnd() {
    SetTracingButtonsInteractable(true);
    // Moves on without a tap, once the buttons work again.
    GoToSelectSuitableSignMenu();
}

// ---- Word cards ---------------------------------------------------------------------------

void GameController::FillCards() {
    // Used below without a null check: the caller has already made sure that a sign is current.
    SignData* sign = _currentSignData.Get();
    std::vector<SelectablePanelData> placed;
    size_t next = 0;
    const auto place = [&](const SelectablePanelData& data) {
        // The slot is used up even when its panel is gone, so the dealing loops always move
        // forward. Such a card is not noted as placed.
        auto* panel = _selectablePanels[next++].Get();
        if (!panel) return;
        panel->gameObject()->SetActive(true);
        panel->Set(data.Sprite, data.CapitalLetter, data.LeftoverWord, data.VoiceText);
        placed.push_back(data);
    };
    // The sign's own cards take the front slots. Six panels and four own cards put the right ones
    // at 0 to 3 and leave 4 and 5 for distractors; eight own cards would fill all six and the last
    // two would be left out.
    const auto& own = sign->GetAllSelectablePanelData();
    for (const auto& data : own) {
        if (next >= _selectablePanels.size()) break;
        place(data);
    }
    // The number of finds that ends the round, and also the border in the panel list: indexes
    // below it are right, the others wrong.
    _currentPatternCount = static_cast<int>(std::min(own.size(), _selectablePanels.size()));
    // Distractors: a card of another sign not yet on the screen. Drawing only among those still
    // free always ends; cards left over when too few remain are hidden.
    while (next < _selectablePanels.size()) {
        // Built anew for each slot, because the card just placed may have used up a choice. It
        // holds pointers to the signs' cards, not copies.
        std::vector<std::pair<SignData*, std::vector<const SelectablePanelData*>>> free;
        for (auto& s : _signData) {
            SignData* other = s.Get();
            if (!other || other == sign) continue;
            std::vector<const SelectablePanelData*> cards;
            // The placed list contains the right cards as well, so a distractor can match neither
            // a right card nor an earlier distractor.
            for (const auto& data : other->GetAllSelectablePanelData())
                if (std::none_of(placed.begin(), placed.end(), [&](const SelectablePanelData& p) { return p.SameCard(data); }))
                    cards.push_back(&data);
            if (!cards.empty()) free.emplace_back(other, std::move(cards));
        }
        if (free.empty()) break;
        // First a sign is drawn, then one of its free cards. A sign with two free cards is thus as
        // likely to be drawn as one with ten.
        auto& [other, cards] = free[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))];
        (void)other;
        place(*cards[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(cards.size())))]);
    }
    for (; next < _selectablePanels.size(); ++next)
        if (auto* panel = _selectablePanels[next].Get()) panel->gameObject()->SetActive(false);
}

void GameController::GoToSelectSuitableSignMenu() {
    SignData* sign = _currentSignData.Get();
    if (!sign) return;
    // The demonstration and the judging both end before the tracing screen goes, so neither works
    // on behind the cards.
    if (auto* tutorial = _writingTutorial.Get()) tutorial->Stop();
    if (auto* filling = _fillingController.Get()) filling->Forbid();
    ShowScreen(_fillSignCanvas, false);
    ShowScreen(_selectSuitableSignCanvas, true);
    if (auto* bg = _backgroundController.Get()) bg->SetSpecialSprite();
    ShowSign(false);
    if (auto* audio = _audioController.Get()) audio->PlayVoiceFindCorrectWord(sign->SignEnum());
    sign->ResetFillAmount();
    // Shuffles the references, not the cards' contents: FillCards deals from the front, so the
    // right cards land in changing places on the screen while keeping the low indexes. It must
    // come before the dealing, and the order has to stay as it is until the round is over.
    Zelq::Utils::ShuffleThis(_selectablePanels);
    FillCards();
    StartHelper();
}

void GameController::SelectablePanelOnClicked(SelectablePanel* panel) {
    if (!panel) return;
    // Spoken for right and wrong cards alike, before the choice is judged.
    if (auto* audio = _audioController.Get()) audio->PlayVoice(panel->VoiceText());
    const auto it = std::find_if(_selectablePanels.begin(), _selectablePanels.end(),
                                 [panel](const Engine::Ref<SelectablePanel>& p) { return p.Get() == panel; });
    const int index = static_cast<int>(it - _selectablePanels.begin());
    if (it == _selectablePanels.end() || index >= _currentPatternCount) {
        // A wrong tap does not restart the hint routine, so the wait for the next hint runs on.
        panel->MakeIncorrect();
        return;
    }
    StartHelper();
    panel->MakeCorrect();
    // Counts one find per right card, relying on found cards taking no more hits. With four right
    // cards the first three finds return here and the fourth goes on to the ending.
    if (++_alreadyCorrectPatternCount != _currentPatternCount) return;
    // Until the overlay appears, no card can be tapped and the way back is hidden, so the finished
    // round cannot be disturbed during the delay.
    for (auto& p : _selectablePanels)
        if (auto* card = p.Get()) card->ForbidInteraction();
    if (auto* back = _backToFillSignMenuButton.Get()) back->gameObject()->SetActive(false);
    // The find that ended the round restarted the routine above, so it has to be stopped once
    // more.
    StopHelper();
    CoroutineExtensions::DelayedCall(this, m_DelayForOverlay, [] {
        // Both ways out are set before the overlay is shown: continuing loads the current scene
        // again, and the OK button leads to the games menu. The callback captures nothing, so it
        // does not touch this controller.
        Congratulation::ActivateContinueButton(
            [] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1); });
        Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
        Congratulation::Show();
    });
}

void GameController::ResetCards() {
    if (auto* b = _goToSelectSignMenuButton.Get()) b->Disable();
    for (auto& p : _selectablePanels)
        if (auto* card = p.Get()) card->Reset();
    // FillCards sets the target but not this count. If a round left after two finds kept its 2, a
    // next round of four would end after just two more.
    _alreadyCorrectPatternCount = 0;
    ShowScreen(_selectSuitableSignCanvas, false);
}

// ---- Going back ---------------------------------------------------------------------------

void GameController::BackToSelectSignMenu() {
    ShowScreen(_selectSignCanvas, true);
    ShowScreen(_backToMainMenuButtonCanvas, true);
    ShowScreen(_fillSignCanvas, false);
    if (auto* bg = _backgroundController.Get()) bg->SetDefaultSprite();
    ShowSign(false);
    // Hiding the sign does not stop the demonstration or the judging, so both are ended here. The
    // fill is then cleared, and a later visit starts with an empty sign.
    if (auto* tutorial = _writingTutorial.Get()) tutorial->Stop();
    if (auto* filling = _fillingController.Get()) filling->Forbid();
    if (auto* sign = _currentSignData.Get()) sign->ResetFillAmount();
}

void GameController::BackToFillSignMenu() {
    // Clears the round while the cards' screen is still up, and then hides that screen.
    ResetCards();
    ShowScreen(_fillSignCanvas, true);
    if (auto* bg = _backgroundController.Get()) bg->SetDefaultSprite();
    ShowSign(true);
    // The sign stays the same but its pattern is set again, so the word panel has to be filled
    // after this call.
    if (auto* sign = _currentSignData.Get()) sign->SetPattern();
    SetWordPanel();
    // Tracing was forbidden when the cards opened; the end of this demonstration arms it again
    // through AllowFilling.
    if (auto* tutorial = _writingTutorial.Get()) tutorial->Play(_currentSignData.Get());
    if (auto* filling = _fillingController.Get()) filling->SetFillPointersVisibility(true);
    // Without this the routine would go on pointing at cards on a hidden screen.
    StopHelper();
}

void GameController::GoToSelectSignMenu() {
    // The sign itself was hidden and its fill cleared when the cards opened, so just the cards are
    // left to put away.
    ResetCards();
    ShowScreen(_selectSignCanvas, true);
    ShowScreen(_backToMainMenuButtonCanvas, true);
    if (auto* bg = _backgroundController.Get()) bg->SetDefaultSprite();
    if (auto* audio = _audioController.Get()) audio->PlayVoiceSelectSignTutorial();
    // Leaving for the sign list ends the hints too: nothing on that screen could be pointed at.
    StopHelper();
}

}  // namespace LearnEnglishLettersAndNumbers
