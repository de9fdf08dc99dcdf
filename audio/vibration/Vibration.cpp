/*
 * Keeps one vibration state for the whole program and sends requests to a static Java class on
 * Android. The state starts as unknown, is read from the preferences on first need, and then moves
 * between enabled and disabled through SetEnabled. Vibrate, VibratePattern and Cancel all pass
 * through CallNative, which checks platform and state before looking up the class. A failure there
 * moves the state to code_invalid, which nothing here leaves again.
 */
#include "audio/vibration/Vibration.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "framework/debug/CatchedException.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq {
namespace {

struct State {
    int valid_state = Vibration::code_unknown;
    std::shared_ptr<Engine::Platform::JavaClass> native_android_class;  // made once, kept for the run
};

State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

Audio::MulticastEvent<bool>& Event() {
    static Engine::ClassWide<Audio::MulticastEvent<bool>> event([](auto& event) { event.Clear(); });
    return *event;
}

// The stored 1 and 0 equal code_enabled and code_disabled, so the number serves directly as the
// state. A missing entry counts as 1.
void ReadPreference() { S().valid_state = Engine::PlayerPrefs::GetInt(Vibration::settings_enabled, 1); }

}  // namespace

void Vibration::Vibrate(int64_t milliseconds) { CallNative("Vibrate", {milliseconds}); }

void Vibration::VibratePattern(std::vector<int64_t> pattern) { CallNative("VibratePattern", {std::move(pattern)}); }

void Vibration::Cancel() { CallNative("Stop", {}); }

bool Vibration::IsEnabled() {
    if (S().valid_state == code_unknown) ReadPreference();
    // code_invalid also answers false, so after a failure callers see vibration as off whatever
    // the preference says.
    return S().valid_state == code_enabled;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
    if (save_settings) {
        Engine::PlayerPrefs::SetInt(settings_enabled, enabled ? 1 : 0);
        NextFrameCall::SavePrefs();
    }
    // After a failure the wish is still stored and announced, but the state does not change.
    if (S().valid_state != code_invalid) S().valid_state = enabled ? code_enabled : code_disabled;
    try {
        Event().Invoke(enabled);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Vibration");
    }
}

bool Vibration::IsAllowPlatform(Engine::RuntimePlatform platform) { return platform == Engine::RuntimePlatform::Android; }

void Vibration::CallNative(std::string_view nameMethod, std::vector<Engine::Platform::JavaValue> args) {
    // Tested first, so on other platforms a request neither reads the preference nor looks for the
    // class.
    if (!IsAllowPlatform(Engine::Application::platform())) return;
    State& s = S();
    if (s.valid_state == code_unknown) ReadPreference();
    if (s.valid_state != code_enabled) return;
    try {
        // The lookup waits for the first permitted request and its result is reused by later ones.
        if (!s.native_android_class) {
            s.native_android_class = Engine::Platform::JavaBridge::FindClass(native_android_class_name);
            if (!s.native_android_class) {
                s.valid_state = code_invalid;  // no plug-in in this build: silently off
                return;
            }
        }
        s.native_android_class->CallStatic(nameMethod, args);
    } catch (const std::exception& e) {
        Utils::LogException(e, std::string("Vibration: ") + native_android_class_name + " class not found!\n");
        // A throwing call ends here as well as a throwing lookup. Later requests then return at
        // the state check, so the failure is logged once instead of on every tap.
        s.valid_state = code_invalid;
    }
}

int Vibration::valid_state() { return S().valid_state; }

Audio::MulticastEvent<bool>& Vibration::OnVibroEnabled() { return Event(); }

}  // namespace Zelq
