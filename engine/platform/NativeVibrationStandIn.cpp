/*
 * Plays a Java class's vibration calls on an SDL haptic device and keeps a JSON list of them.
 * CallStatic converts the arguments with ToJson, checks them for the method, records the call and
 * then turns to the device, so a call refused for its name or arguments is not recorded. The
 * device is opened lazily, at the first Vibrate or VibratePattern. List and device sit in one
 * state behind S(), shared by all instances and by Calls(), and emptied by a reset.
 */
#include "engine/platform/NativeVibrationStandIn.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Engine::Platform {
namespace {

// The haptic device, opened on the first request; closed (and SDL's haptics shut) on reset.
struct Rumble {
    // Set before the first attempt, so a machine without a device is asked, and logged, once and
    // not at each vibration. Close clears it, and the next request tries again.
    bool tried = false;
    bool subsystem = false;
    SDL_Haptic* device = nullptr;

    bool Open() {
        if (tried) return device != nullptr;
        tried = true;
        if (!OpenDevice()) Engine::Log::Message("Vibration stand-in: no rumble device; vibrations are only recorded");
        return device != nullptr;
    }
    bool OpenDevice() {
        // Haptics may be missing from SDL's build or from the machine; both are normal here.
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        // Noted before the search for a device, so that Close shuts the subsystem even when no
        // device was found or its rumble could not be set up.
        subsystem = true;
        if (SDL_NumHaptics() < 1) return false;
        device = SDL_HapticOpen(0);
        if (device && SDL_HapticRumbleInit(device) != 0) {
            SDL_HapticClose(device);
            device = nullptr;
        }
        return device != nullptr;
    }
    void Close() {
        if (device) SDL_HapticClose(device);
        device = nullptr;
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        subsystem = false;
        tried = false;
    }
};

struct StandInState {
    nlohmann::json calls = nlohmann::json::array();
    Rumble rumble;
};

StandInState& S() {
    static ClassWide<StandInState> s([](auto& s) {
        s.rumble.Close();
        s.calls = nlohmann::json::array();
    });
    return *s;
}

// Tries the alternatives in turn; what is left must be a proxy, which is recorded by its interface
// name, or as null when the pointer is empty.
nlohmann::json ToJson(const JavaValue& v) {
    if (const auto* n = std::get_if<int64_t>(&v)) return *n;
    if (const auto* a = std::get_if<std::vector<int64_t>>(&v)) return *a;
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    const auto& proxy = std::get<std::shared_ptr<JavaProxy>>(v);
    return proxy ? nlohmann::json(proxy->javaInterface()) : nlohmann::json(nullptr);
}

int64_t LongArg(std::string_view method, const std::vector<JavaValue>& args) {
    if (args.size() != 1 || !std::holds_alternative<int64_t>(args[0]))
        throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + "(J)V");
    return std::get<int64_t>(args[0]);
}

}  // namespace

void NativeVibrationStandIn::CallStatic(std::string_view method, const std::vector<JavaValue>& args) {
    auto& s = S();
    nlohmann::json call{{"method", std::string(method)}, {"args", nlohmann::json::array()}};
    for (auto& a : args) call["args"].push_back(ToJson(a));

    if (method == "Vibrate") {
        const int64_t ms = LongArg(method, args);
        s.calls.push_back(call);
        // A negative time plays as 0, since the cast to unsigned would turn -1 into 4294967295;
        // the record keeps the value as given.
        if (s.rumble.Open()) SDL_HapticRumblePlay(s.rumble.device, 0.75f, static_cast<Uint32>(ms < 0 ? 0 : ms));
    } else if (method == "VibratePattern") {
        if (args.size() != 1 || !std::holds_alternative<std::vector<int64_t>>(args[0]))
            throw JavaException("java.lang.NoSuchMethodError: no static method VibratePattern([J)V");
        s.calls.push_back(call);
        // Off, on, off, on ...: the rumble plays the total of the "on" parts at once.
        const auto& pattern = std::get<std::vector<int64_t>>(args[0]);
        int64_t on = 0;
        // The pattern {0, 100, 50, 200} gives 100 + 200 = 300 ms. A negative part adds nothing,
        // and a pattern of fewer than two entries gives 0.
        for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i] > 0 ? pattern[i] : 0;
        if (s.rumble.Open()) SDL_HapticRumblePlay(s.rumble.device, 0.75f, static_cast<Uint32>(on));
    } else if (method == "Stop") {
        if (!args.empty()) throw JavaException("java.lang.NoSuchMethodError: no static method Stop with arguments");
        s.calls.push_back(call);
        // Reads the device directly and does not call Open, so a Stop before the first vibration
        // opens nothing.
        if (s.rumble.device) SDL_HapticRumbleStop(s.rumble.device);
    } else {
        throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method));
    }
}

nlohmann::json NativeVibrationStandIn::Calls() { return S().calls; }

void NativeVibrationStandIn::RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes) {
    classes[CLASS_NAME] = [] { return std::make_shared<NativeVibrationStandIn>(); };
}

}  // namespace Engine::Platform
