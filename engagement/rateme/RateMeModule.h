#pragma once
// Between two games the program may ask how the user likes it. The module keeps the answer
// counters in the preference store, decides whether the dialog may still appear, owns the dialog's
// state and voice prompt, and reacts to its stars, rate button and close button.
//
// A satisfied answer starts the store's in-app review; when that fails the store page opens only
// after the parental check, as a child may be the one who tapped the star.
#include <string>

#include "audio/core/PlayingSound.h"
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "framework/events/SafeEvent.h"

namespace Engine {
class GameObject;
class AudioClip;
}  // namespace Engine

namespace RateMePlugin {

class RateMeModule {
public:
    enum class DialogState : int { Hide = 0, ShowWithScene = 1, ShowPrefabOnly = 2 };

    static constexpr const char* audioFileZelqName = "zelq_rateme_dialogue";
    static constexpr const char* prefCloseCountKey = "RateMeModule:closed";
    static constexpr const char* prefNegativeCountKey = "RateMeModule:negative";
    static constexpr const char* prefPositiveCountKey = "RateMeModule:positive";
    static constexpr const char* resourcesFolderName = "RateMeModuleRes/";
    static constexpr int blockDialogAfterNegativeReviewLimit = 2;
    static constexpr int blockDialogAfterCloseLimit = 3;
    static constexpr float AUTO_RATE_DELAY = 1.0f;  // real seconds after a satisfied star

    using CloseEvent = Zelq::SafeEvent<Engine::Delegate<bool>>;

    // Hides the dialog (show false), or shows it when the module's own pause has passed or is
    // ignored: as the rate-me scene (load_scene) or as the canvas over the current scene.
    static bool ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene);
    [[nodiscard]] static bool CanShow(float t);
    // One satisfied answer, two unsatisfied ones or three closes end the dialog for good.
    [[nodiscard]] static bool IsValidEvaluation();
    [[nodiscard]] static bool IsVisible();
    [[nodiscard]] static bool IsOnline();
    static void SetInterval(float delay);
    static void SetIntervalNotScene(float delay);
    // The review flow without a callback.
    static void RateApplication();
    static bool SetDialogueState(DialogState state);
    [[nodiscard]] static DialogState dialogState();

    // The dialog's text: the localized table's entry for `localizedTextKey`, else the module's
    // own text table for the current language (English as the fallback).
    static std::string GetLocalisedText(const std::string& localizedTextKey);
    static std::string GetLocalisedText();
    static std::shared_ptr<Engine::AudioClip> GetLocalisedAudio();
    static void PlaySound(bool play);
    static bool LoadPrefab();

    // The dialog's controls.
    static void OnRateStarClicked(bool positive, float xOffset);
    static void OnRateButtonClicked();
    static void OnDialogClosed();

    static CloseEvent& OnCloseDialogue();

    [[nodiscard]] static int countOfCloseDialog();
    [[nodiscard]] static int countOfNegativeReview();
    [[nodiscard]] static int countOfPositiveReview();
    [[nodiscard]] static bool positive();
    static void SetPositive(bool positive);
    [[nodiscard]] static float dialogInterval();
    [[nodiscard]] static float lastDialogTime();
    [[nodiscard]] static bool HasPendingAutoRate();
    [[nodiscard]] static Engine::GameObject* rate_me_panel();

private:
    static void OnReviewCompleted();
};

}  // namespace RateMePlugin
