#pragma once
// The device's vibration: a user setting saved in the preferences ("vibroEnabled"), and on Android
// the requests forwarded to the maker's Java plug-in. Everywhere else, with the setting off, or once
// the plug-in proved missing, requests do nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/core/MulticastEvent.h"
#include "engine/platform/JavaBridge.h"
#include "engine/core/Application.h"

namespace Zelq {

class Vibration {
public:
    static constexpr const char* native_android_class_name = "com.vovizevodov.nativevibration.Vibration";
    static constexpr const char* settings_enabled = "vibroEnabled";  // int: 1 on (default), 0 off

    static constexpr int code_unknown = -1;  // the preference has not been read yet
    static constexpr int code_disabled = 0;
    static constexpr int code_enabled = 1;
    static constexpr int code_invalid = -5;  // the plug-in is missing or failed: off for the run

    static void Vibrate(int64_t milliseconds);
    // Off and on durations in milliseconds, alternating, starting with a pause.
    static void VibratePattern(std::vector<int64_t> pattern);
    static void Cancel();
    [[nodiscard]] static bool IsEnabled();
    // Stores the setting when asked and raises OnVibroEnabled; after a plug-in failure vibration
    // stays off all the same.
    static void SetEnabled(bool enabled, bool save_settings = false);
    [[nodiscard]] static bool IsAllowPlatform(Engine::RuntimePlatform platform);
    static void CallNative(std::string_view nameMethod, std::vector<Engine::Platform::JavaValue> args);

    [[nodiscard]] static int valid_state();
    static Audio::MulticastEvent<bool>& OnVibroEnabled();
};

}  // namespace Zelq
