/*
 * Turns a star choice into an analytics event, a stored flag and a gated trip to the store. Voting
 * must come before OnButtonClick in normal use, since OnEnable locks the submit button and only a
 * star choice unlocks it. The flag written here is the one NavigationController reads before
 * making another offer.
 */
#include "colouring/home/VotingPanelScript.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/home/NavigationController.h"
#include "colouring/voices/StudioVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/ZelqSettings.h"
#include "shell/delayedcalls/CustomInvoke.h"

void VotingPanelScript::OnEnable() {
    if (auto* submit = SubmitButton.Get()) submit->SetInteractable(false);
    if (auto* animator = SubmitAnimator.Get()) animator->SetEnabled(false);
    Engine::Ref<VotingPanelScript> self = this;
    // The voice waits half a second; the Ref makes the call harmless if the panel is destroyed
    // meanwhile.
    CoroutineExtensions::DelayedCall(this, 0.5f, [self] {
        if (auto* s = self.Get()) s->PlaySound();
    });
}

void VotingPanelScript::PlaySound() {
    StudioVoices::Release();
    if (Zelq::LocalizationManager::GetLanguage() == Languages::Language::Russian) StudioVoices::Play("1");
    else StudioVoices::PlayRandom({"302", "1330"});
}

void VotingPanelScript::Voting(int stars) {
    // All stars are dimmed before the first ones are lit, so lowering a choice works too: after 5,
    // Voting(3) leaves stars 0 to 2 lit and 3 and 4 dim. Stars without a matching sprite are left
    // alone.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (auto* star = Stars[i].Get(); star && i < DisabledStarSprite.size()) star->SetSprite(DisabledStarSprite[i]);
    for (size_t i = 0; i < Stars.size() && static_cast<int>(i) < stars; ++i)
        if (auto* star = Stars[i].Get(); star && i < EnabledStarSprite.size()) star->SetSprite(EnabledStarSprite[i]);
    _voteStarsCount = stars;
    if (auto* animator = SubmitAnimator.Get()) animator->SetEnabled(true);
    if (auto* submit = SubmitButton.Get()) submit->SetInteractable(true);
}

void VotingPanelScript::OnButtonClick() {
    if (_voteStarsCount != 0)
        if (auto* catcher = EventsCatcher::Instance()) catcher->VoteInApp(_voteStarsCount);
    // Stored before the gate is answered, so closing the gate does not bring the offers back. One
    // to three stars leave the flag unset, and a later offer can still come.
    if (_voteStarsCount >= 4) Engine::PlayerPrefs::SetInt("IsPositiveVote", 1);
    if (_voteStarsCount >= 1) OpenStore();
    gameObject()->SetActive(false);
}

void VotingPanelScript::OpenStore() {
    // The store is outside the program: a grown-up says yes first.
    const std::string url = Zelq::ConstSettings::GetApplicationMarketURL();
    // The address is captured by value because the gate's answer comes after this method has
    // returned. Without a home controller there is no gate to ask, and the store is not opened.
    auto open = [url] { Engine::System::OpenUrl(url); };
    if (auto* home = NavigationController::Instance()) home->DoActionWithParentControl(open);
    gameObject()->SetActive(false);
}

void VotingPanelScript::ClosePanel() {
    StudioVoices::Release();
    gameObject()->SetActive(false);
}
