/*
 * Decides per channel whether plain log lines print, and puts the channel's tag on what goes to
 * the engine log. IsEnabled looks at the shared debugMode entry first and falls back to the
 * channel's default rule when it is 0. SetEnabled and SetDebugToggle write those entries, and a
 * registered reset sets them back to 0.
 */
#include "framework/debug/ZelqDebug.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "framework/debug/CatchedException.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Utility {

std::array<uint8_t, 8> ZelqDebugExtensions::debugMode{};

namespace {
// The override entries start at 0 in every run and are never stored.
const bool g_Registered = (Engine::RegisterReset([] { ZelqDebugExtensions::debugMode.fill(0); }), true);
}  // namespace

std::string_view ZelqDebugExtensions::Name(ZelqDebug type) {
    switch (type) {
        case ZelqDebug::Game: return "Game";
        case ZelqDebug::ADS: return "ADS";
        case ZelqDebug::Audio: return "Audio";
        case ZelqDebug::Analytics: return "Analytics";
        case ZelqDebug::AssetBundles: return "AssetBundles";
        case ZelqDebug::SceneLoader: return "SceneLoader";
        case ZelqDebug::Localization: return "Localization";
    }
    // Reached for a value with no enumerator, such as 5, which still has a debugMode entry.
    return "Unknown";
}

bool ZelqDebugExtensions::IsEnabled(ZelqDebug type) {
    (void)g_Registered;
    auto index = static_cast<size_t>(type);
    // A negative channel value casts to a huge index and fails the bound, so it falls through to
    // the default rule.
    if (index < debugMode.size() && debugMode[index] != 0) return debugMode[index] == 1;
    switch (type) {
        case ZelqDebug::Audio: return ZelqSettings::settings().audio_controller_debug;
        case ZelqDebug::SceneLoader: return ZelqSettings::settings().scene_loader_debug;
        case ZelqDebug::Analytics: return false;  // an editor preference; there is no editor here
        default: return Engine::Application::isDevelopmentBuild();
    }
}

void ZelqDebugExtensions::SetEnabled(ZelqDebug type, bool on) {
    auto index = static_cast<size_t>(type);
    // Off is stored as 2 because 0 would hand the channel back to its default, which may be on.
    if (index < debugMode.size()) debugMode[index] = on ? 1 : 2;
}

std::string ZelqDebugExtensions::GetTag(ZelqDebug type) { return "Zelq " + std::string(Name(type)) + " \u25BA "; }

std::string ZelqDebugExtensions::GetColoredTag(std::string_view tag, std::string_view color) {
    return "<color=#" + std::string(color) + "><b>" + std::string(tag) + " \u25BA </b></color>";
}

void ZelqDebugExtensions::WriteLog(const std::string& line) { Engine::Log::Message(line); }

void ZelqDebugExtensions::Log(ZelqDebug type, std::string_view message) {
    if (IsEnabled(type)) WriteLog(GetTag(type) + std::string(message));
}
void ZelqDebugExtensions::Warning(ZelqDebug type, std::string_view message) {
    Engine::Log::Warning(GetTag(type) + std::string(message));
}
void ZelqDebugExtensions::Error(ZelqDebug type, std::string_view message) {
    Engine::Log::Error(GetTag(type) + std::string(message));
}
void ZelqDebugExtensions::Exception(ZelqDebug type, std::string_view message, const std::exception& e) {
    CatchedException::Log(GetTag(type) + std::string(message), e);
}

// Off writes 0 rather than 2, so it also drops overrides made earlier through SetEnabled.
void ZelqDebugExtensions::SetDebugToggle(bool on) { debugMode.fill(on ? 1 : 0); }
// Game's entry speaks for the whole toggle: SetEnabled on Game alone changes what is shown.
bool ZelqDebugExtensions::DebugToggleShownOn() { return debugMode[static_cast<size_t>(ZelqDebug::Game)] == 1; }

}  // namespace Zelq::Utility
