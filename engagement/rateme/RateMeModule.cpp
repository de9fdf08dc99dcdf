/*
 * Runs the rate-me dialog from the decision to show it to the stored answer. Static methods share
 * one State through S(), whose first call loads the saved counters and subscribes to the dialog's
 * controls. A show request passes through CanShow, unless told to ignore it, and then
 * SetDialogueState; a star sets `positive`, and the rate button, the delayed call or the close
 * button turns it into a counter. The paths of an answer meet in OnReviewCompleted, which hides
 * the dialog before telling the listeners. Counters outlive the run, while the pause between
 * dialogs is kept in memory only.
 */
#include "engagement/rateme/RateMeModule.h"

#include "audio/core/AudioControllerBase.h"
#include "engagement/rateme/RateMeComponents.h"
#include "engagement/review/InAppReview.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationText.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/AudioGroupSettings.h"

namespace RateMePlugin {
namespace {

// `dialogInterval` is a length in seconds, but `lastDialogTime` is the moment after which the next
// dialog may come, as SetDialogueState adds the interval when it hides. `positive` holds the
// latest star and outlives the hiding, since the close event reports it.
struct State {
    bool loaded = false;
    int countOfCloseDialog = 0;
    int countOfNegativeReview = 0;
    int countOfPositiveReview = 0;
    float dialogInterval = 60.0f;
    float lastDialogTime = 0.0f;
    RateMeModule::DialogState dialogState = RateMeModule::DialogState::Hide;
    Zelq::Audio::PlayingSound activeSound;
    Engine::RoutineHandle delayToAutoReciew;
    bool positive = false;
    Engine::Ref<Engine::GameObject> rate_me_panel;
    RateMeModule::CloseEvent onCloseDialogue;
};

// Every access to the state goes through here, so the counters are loaded before anything reads
// them. The controls have no listener from this module until the first call.
State& S() {
    static Engine::ClassWide<State> state;
    State& s = *state;
    if (!s.loaded) {
        // Set before the rest, so that a nested call of S() could not load or subscribe a second
        // time; a double subscription would count one tap twice.
        s.loaded = true;
        s.countOfCloseDialog = Engine::PlayerPrefs::GetInt(RateMeModule::prefCloseCountKey, 0);
        s.countOfNegativeReview = Engine::PlayerPrefs::GetInt(RateMeModule::prefNegativeCountKey, 0);
        s.countOfPositiveReview = Engine::PlayerPrefs::GetInt(RateMeModule::prefPositiveCountKey, 0);
        // The dialog's parts raise these wherever they are placed (the scene or the canvas).
        RateButtonScript::OnRateClicked() +=
            Engine::Action::Function(&RateMeModule::OnRateButtonClicked, "RateMeModule.OnRateButtonClicked");
        CloseButton::OnClose() += Engine::Action::Function(&RateMeModule::OnDialogClosed, "RateMeModule.OnDialogClosed");
        StarScript::OnStarClicked() +=
            Engine::Delegate<bool, float>::Function(&RateMeModule::OnRateStarClicked, "RateMeModule.OnRateStarClicked");
    }
    return s;
}

// Callers increment first and pass the new value, so the counter in memory and the stored one stay
// equal.
void SaveCountForKey(const char* key, int value) {
    Engine::PlayerPrefs::SetInt(key, value);
    Zelq::NextFrameCall::SavePrefs();
}

// Clearing the handle matters as much as stopping the call: HasPendingAutoRate reads it, and a
// stale one would report a call that has already run or been cancelled.
void StopAutoRate() {
    auto& s = S();
    if (s.delayToAutoReciew) Zelq::DelayedCallHandler::StopDelayedCall(s.delayToAutoReciew);
    s.delayToAutoReciew = {};
}

std::string LanguageName() { return std::string(Languages::Name(Zelq::LocalizationManager::GetLanguage())); }

// The rest of the first line that starts with `lang`, after the name and one separator.
std::optional<std::string> LineFor(const std::string& table, const std::string& lang) {
    // The bound includes table.size() so that an empty table still ends normally: one empty line
    // is looked at, `start` becomes 1 and the loop stops.
    size_t start = 0;
    while (start <= table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        std::string_view line(table.data() + start, end - start);
        // Tables saved with Windows line ends would otherwise leave a carriage return at the end
        // of the text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // With `lang` "English", the line "English=Hello" gives "Hello": 7 letters and one
        // separator of any kind are dropped. A line holding the name alone is passed over, which
        // also keeps substr within the line.
        if (line.starts_with(lang) && line.size() > lang.size()) return std::string(line.substr(lang.size() + 1));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

// The result tells whether the dialog is now showing, so hiding gives false. `ignoreInternalDelay`
// bypasses CanShow as a whole: the online test and the answer limits as well as the pause.
bool RateMeModule::ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene) {
    if (!show) return SetDialogueState(DialogState::Hide);
    if (ignoreInternalDelay || CanShow(Engine::Time::time()))
        return SetDialogueState(load_scene ? DialogState::ShowWithScene : DialogState::ShowPrefabOnly);
    return false;
}

// The comparison is strict: after a dialog hidden at 100 with an interval of 60, a call with 160
// is still refused and one with 160.5 may pass. Offline, the test ends before the state is
// touched.
bool RateMeModule::CanShow(float t) { return IsOnline() && t > S().lastDialogTime && IsValidEvaluation(); }

// The three counters are judged separately and never summed: one unsatisfied answer and two closes
// still pass, as 1 < 2 and 2 < 3.
bool RateMeModule::IsValidEvaluation() {
    auto& s = S();
    return s.countOfPositiveReview <= 0 && s.countOfNegativeReview < blockDialogAfterNegativeReviewLimit &&
           s.countOfCloseDialog < blockDialogAfterCloseLimit;
}

bool RateMeModule::IsVisible() { return S().dialogState != DialogState::Hide; }

// Without a reachability hook the device counts as online, so a program that sets none is not kept
// from showing the dialog.
bool RateMeModule::IsOnline() {
    auto& reach = Zelq::SceneManagement::LoaderHooks::Get().isInternetReachable;
    return !reach || reach();
}

// Takes effect at the next hiding; a pause already running keeps the end computed with the old
// interval.
void RateMeModule::SetInterval(float delay) { S().dialogInterval = delay; }
void RateMeModule::SetIntervalNotScene(float delay) { S().dialogInterval = delay; }
void RateMeModule::RateApplication() { Zelq::Services::InAppReview::LaunchGatedFallback(); }

// Returns true only when a dialog has been put up. ShowWithScene merely records the state here,
// leaving the scene switch to the caller, whereas ShowPrefabOnly brings up the canvas itself.
bool RateMeModule::SetDialogueState(DialogState state) {
    if (!Engine::Application::isMobilePlatform() && !Engine::Application::isEditor()) return false;
    auto& s = S();
    if (state != DialogState::Hide) {
        // A satisfied star from an earlier dialog must not carry over, or closing the new one
        // untouched would count as a satisfied answer.
        s.positive = false;
        if (state == DialogState::ShowPrefabOnly) {
            LoadPrefab();
            auto* panel = s.rate_me_panel.Get();
            // Leaves before `dialogState` changes, so a canvas that could not be loaded is not
            // reported as visible.
            if (!panel) return false;
            panel->SetActive(true);
        }
        s.dialogState = state;
        return true;
    }
    // The pause starts only when a visible dialog goes away; hiding again must not push its end
    // further.
    if (IsVisible()) s.lastDialogTime = Engine::Time::time() + s.dialogInterval;
    PlaySound(false);
    // Has to read the state before it is reset below, as only the canvas form has a panel to
    // switch off. The panel is kept for the next showing.
    if (s.dialogState == DialogState::ShowPrefabOnly)
        if (auto* panel = s.rate_me_panel.Get()) panel->SetActive(false);
    s.dialogState = DialogState::Hide;
    return false;
}

RateMeModule::DialogState RateMeModule::dialogState() { return S().dialogState; }

// Makes the canvas at most once while the reference holds; later calls reuse it. The copy is left
// inactive, and SetDialogueState switches it on.
bool RateMeModule::LoadPrefab() {
    auto& s = S();
    if (s.rate_me_panel) return true;
    const std::string path = std::string(resourcesFolderName) + "RateMeCanvas";
    if (!Engine::Resources::HasTemplate(path)) {
        Engine::Log::Error("RateMeCanvas not found in Resources/RateMeModuleRes/ directory.");
        return false;
    }
    auto* copy = Engine::Resources::Instantiate(path);
    if (!copy) return false;
    copy->SetActive(false);
    // The canvas lies over whichever scene is current, so it has to survive scene changes.
    Engine::DontDestroyOnLoad(copy);
    s.rate_me_panel = Engine::Ref<Engine::GameObject>(copy);
    return true;
}

std::string RateMeModule::GetLocalisedText(const std::string& localizedTextKey) {
    if (!localizedTextKey.empty())
        if (auto table = Zelq::LocalizationManager::localization_text()) {
            std::string text = table->Get(localizedTextKey);
            // An empty entry and the table's own placeholder both count as missing and fall
            // through to the module's text.
            if (!text.empty() && text != Zelq::Localization::LocalizationText::empty) return text;
        }
    return GetLocalisedText();
}

std::string RateMeModule::GetLocalisedText() {
    auto table = Engine::Resources::LoadText(std::string(resourcesFolderName) + "RateMeText");
    if (!table) {
        Engine::Log::Error("RateMeText not found in Resources/RateMeModuleRes/ directory.");
        return {};
    }
    std::string lang = LanguageName();
    if (auto line = LineFor(*table, lang)) return *line;
    if (lang != "English") {
        lang = "English";
        if (auto line = LineFor(*table, lang)) return *line;
    }
    Engine::Log::Error("RateMeText have no text for " + lang + " language.");
    return {};
}

// Tries the localization's sound, then the module's clip for the language, then the English clip.
// The last load is not checked here, so callers must be ready for null, as PlaySound is.
std::shared_ptr<Engine::AudioClip> RateMeModule::GetLocalisedAudio() {
    if (auto clip = Zelq::LocalizationManager::GetSound(audioFileZelqName)) return clip;
    const std::string lang = LanguageName();
    if (auto clip = Engine::AudioClip::Load(std::string(resourcesFolderName) + "rateme_" + lang)) return clip;
    Engine::Log::Error("Sound rateme_" + lang + " not found in Resources/RateMeModuleRes/ directory.");
    return Engine::AudioClip::Load(std::string(resourcesFolderName) + "rateme_English");
}

void RateMeModule::PlaySound(bool play) {
    auto& s = S();
    // Stopping comes first even when playing, so a second prompt never talks over the one before.
    s.activeSound.Stop();
    s.activeSound = {};
    if (!play) return;
    if (auto clip = GetLocalisedAudio())
        s.activeSound = Zelq::Audio::AudioControllerBase::Play(clip).Group(Zelq::Audio::AudioGroupSettings::VOICE).Start();
}

// Each star replaces the one before. A satisfied star at 10.0 plans the rating for 11.0; an
// unsatisfied one at 10.5 cancels it, and nothing is counted until the rate or close button is
// used.
void RateMeModule::OnRateStarClicked(bool positive, float) {
    auto& s = S();
    s.positive = positive;
    StopAutoRate();
    if (positive)
        s.delayToAutoReciew = Zelq::DelayedCallHandler::Invoke(
            nullptr, Engine::Action::Function(&RateMeModule::OnRateButtonClicked, "RateMeModule.OnRateButtonClicked"),
            AUTO_RATE_DELAY, true);
}

// Reached from the button, from the delayed call and from OnDialogClosed. Without any star
// `positive` is still false, so the press counts as unsatisfied.
void RateMeModule::OnRateButtonClicked() {
    // A press within the delay must cancel the planned call, or the same answer would be counted
    // twice.
    StopAutoRate();
    auto& s = S();
    if (s.positive) {
        // Counted before the review starts, so the answer stands whatever the review's outcome.
        // The dialog stays up until the review calls back.
        SaveCountForKey(prefPositiveCountKey, ++s.countOfPositiveReview);
        Zelq::Services::InAppReview::LaunchGatedFallback(
            Engine::Action::Function(&RateMeModule::OnReviewCompleted, "RateMeModule.OnReviewCompleted"));
    } else {
        SaveCountForKey(prefNegativeCountKey, ++s.countOfNegativeReview);
        OnReviewCompleted();
    }
}

void RateMeModule::OnDialogClosed() {
    auto& s = S();
    // Closing during the delay after a satisfied star counts as the rating itself. After an
    // unsatisfied star it adds to the closes, not to the unsatisfied answers.
    if (s.positive) {
        OnRateButtonClicked();
        return;
    }
    SaveCountForKey(prefCloseCountKey, ++s.countOfCloseDialog);
    OnReviewCompleted();
}

void RateMeModule::OnReviewCompleted() {
    // Hidden first, so listeners find the dialog gone and the pause already running. Hiding leaves
    // `positive` alone, which is why it can still be passed on below.
    SetDialogueState(DialogState::Hide);
    S().onCloseDialogue.Invoke(S().positive);
}

RateMeModule::CloseEvent& RateMeModule::OnCloseDialogue() { return S().onCloseDialogue; }
int RateMeModule::countOfCloseDialog() { return S().countOfCloseDialog; }
int RateMeModule::countOfNegativeReview() { return S().countOfNegativeReview; }
int RateMeModule::countOfPositiveReview() { return S().countOfPositiveReview; }
bool RateMeModule::positive() { return S().positive; }
void RateMeModule::SetPositive(bool positive) { S().positive = positive; }
float RateMeModule::dialogInterval() { return S().dialogInterval; }
float RateMeModule::lastDialogTime() { return S().lastDialogTime; }
bool RateMeModule::HasPendingAutoRate() { return static_cast<bool>(S().delayToAutoReciew); }
Engine::GameObject* RateMeModule::rate_me_panel() { return S().rate_me_panel.Get(); }

}  // namespace RateMePlugin
