#pragma once
// The stand-in of the maker's vibration plug-in, com.vovizevodov.nativevibration.Vibration: static
// Vibrate(long ms), VibratePattern(long[] pattern) and Stop(). On the desktop it rumbles the first
// haptic device SDL finds; where there is none it only records and logs. Every call is recorded,
// readable as JSON.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JavaBridge.h"

namespace Engine::Platform {

class NativeVibrationStandIn : public JavaClass {
public:
    static constexpr const char* CLASS_NAME = "com.vovizevodov.nativevibration.Vibration";

    void CallStatic(std::string_view method, const std::vector<JavaValue>& args) override;

    // Every call since start: [{"method": "Vibrate", "args": [20]}, ...].
    [[nodiscard]] static nlohmann::json Calls();
    static void RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes);
};

}  // namespace Engine::Platform
