/*
 * Runs two kinds of repeating wait on delayed calls: a voice wait for each tracked screen and one
 * painting wait for the colouring screen. Activity cancels the pending call and schedules a new
 * one, which restarts the wait; a call that fires does its work and then schedules its successor.
 * The current manager, the voices and the painting event live in class-wide state outside the
 * component, so they can be reached or replaced without a manager in the scene.
 */
#include "colouring/engine/idle/InactivityManager.h"

#include "audio/game/AudioController.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
struct FacadeVoices final : InactivityManager::Voices {
    void ReleaseVoices() override { Zelq::AudioController::Release(Zelq::StreamGroup::VOICE); }
    void PlayVoice(const std::string& name) override { Zelq::AudioController::PlayVoice(name, 1.0f, false); }
};

// The instance is held by a Ref that does not keep the manager alive, while the voices are shared
// so that a caller can hold them through a replacement.
struct State {
    Engine::Ref<InactivityManager> instance;
    std::shared_ptr<InactivityManager::Voices> voices = std::make_shared<FacadeVoices>();
    Engine::Event<> onInactivePainting;
};
State& TheState() {
    static Engine::ClassWide<State> s([](auto& s) {
        s.instance.Reset();
        s.voices = std::make_shared<FacadeVoices>();
        s.onInactivePainting.RemoveAllListeners();
    });
    return *s;
}
constexpr InactivityManager::Screen ALL[3] = {InactivityManager::Screen::Main, InactivityManager::Screen::Album,
                                              InactivityManager::Screen::Coloring};
}  // namespace

void InactivityManager::SetVoices(std::shared_ptr<Voices> voices) {
    // Null falls back to the facade, which keeps the pointer set; PlayInactiveSound uses it
    // without a check.
    TheState().voices = voices ? std::move(voices) : std::make_shared<FacadeVoices>();
}
InactivityManager* InactivityManager::Instance() { return TheState().instance.Get(); }
Engine::Event<>& InactivityManager::OnInactivePainting() { return TheState().onInactivePainting; }

const std::vector<std::string>& InactivityManager::ScreenSounds(Screen s) {
    // Rows follow the numeric values of Screen, as do the keys below and the tracking flags. A new
    // screen needs an entry in each, and in ALL.
    static const std::vector<std::string> sounds[3] = {
        {"582", "856"},
        {"22", "582", "871"},
        {"69", "71", "95", "120", "165", "166", "297", "310", "452", "954"},
    };
    return sounds[Index(s)];
}

const char* InactivityManager::ScreenInvokeKey(Screen s) {
    static constexpr const char* keys[3] = {"mainScreenInvoke", "albumScreenInvoke", "coloringScreenInvoke"};
    return keys[Index(s)];
}

void InactivityManager::Awake() { TheState().instance = this; }
void InactivityManager::OnDestroy() {
    // Clears the slot only if it still holds this manager; otherwise a successor that woke before
    // this one was destroyed would be lost.
    if (TheState().instance.Get() == this) TheState().instance.Reset();
}

// Nothing pending is not an error here, so ask first (cancelling an absent key logs one).
void InactivityManager::CancelIfPending(const std::string& key) {
    if (CustomInvoke::IsInvoking(key)) CustomInvoke::CancelInvoke(key);
}

// The order matters: cancelling another screen also drops the shared painting call, so it comes
// before the new waits are scheduled. The flag is set before the reset because the reset schedules
// a voice only for a tracked screen.
void InactivityManager::StartScreenInactivityTracking(Screen screen) {
    for (Screen s : ALL)
        if (s != screen) ScreenActivityTrackingCancel(s);
    _screenTracking[Index(screen)] = true;
    ScreenActivityReset(screen);
}

void InactivityManager::ScheduleVoice(Screen screen) {
    // Cancelling first leaves one pending call per screen and counts the wait from now. With the
    // default 20 s, a touch at 15 s moves the prompt from 20 s to 35 s.
    CancelIfPending(ScreenInvokeKey(screen));
    Engine::Ref<InactivityManager> self = this;
    CustomInvoke::Invoke(
        [self, screen] {
            if (auto* m = self.Get()) m->PlayInactiveSound(screen);
        },
        inactivityTimeForSounds, std::string(ScreenInvokeKey(screen)));
}

void InactivityManager::SchedulePainting(Screen screen) {
    CancelIfPending(PAINTING_INVOKE_KEY);
    Engine::Ref<InactivityManager> self = this;
    CustomInvoke::Invoke(
        [self, screen] {
            if (auto* m = self.Get()) m->CallInactivePainting(screen);
        },
        inactivityTimeForPainting, std::string(PAINTING_INVOKE_KEY));
}

void InactivityManager::ScreenActivityReset(Screen screen) {
    if (_screenTracking[Index(screen)]) ScheduleVoice(screen);
    // Does not depend on the tracking flag: activity on the colouring screen starts the painting
    // wait even when its voice prompts are off.
    if (screen == Screen::Coloring) SchedulePainting(screen);
}

void InactivityManager::ScreenActivityTrackingCancel(Screen screen) {
    _screenTracking[Index(screen)] = false;
    CancelIfPending(ScreenInvokeKey(screen));
    // All screens share this one key, so cancelling any of them ends the painting wait until it is
    // scheduled again.
    CancelIfPending(PAINTING_INVOKE_KEY);
}

void InactivityManager::StopTrackingScreens() {
    for (Screen s : ALL) ScreenActivityTrackingCancel(s);
}

void InactivityManager::StopTrackingScreens(Screen except) {
    for (Screen s : ALL)
        if (s != except) ScreenActivityTrackingCancel(s);
}

void InactivityManager::PlayInactiveSound(Screen screen) {
    const auto& list = ScreenSounds(screen);
    auto voices = TheState().voices;  // a voice may replace the facade; keep this one alive
    voices->ReleaseVoices();
    voices->PlayVoice(list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))]);
    // The next prompt; the painting wait is not activity and keeps its own pace.
    if (_screenTracking[Index(screen)]) ScheduleVoice(screen);
}

void InactivityManager::CallInactivePainting(Screen screen) {
    OnInactivePainting().Invoke();
    // Only the painting wait restarts: restarting the voice wait too would postpone the colouring
    // prompt every five seconds, so an idle child would never hear it.
    SchedulePainting(screen);
}
