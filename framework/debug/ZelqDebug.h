#pragma once
// Log channels. Plain lines print only when their channel is on; warnings, errors and exceptions
// always print. Every line begins with the channel's tag: "Zelq ", the channel's name, " ► ".
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Zelq::Utility {

enum class ZelqDebug : int {
    Game = 0,
    ADS = 1,
    Audio = 2,
    Analytics = 3,
    AssetBundles = 4,
    SceneLoader = 6,
    Localization = 7,
};

struct ZelqDebugExtensions {
    // One entry per channel value 0..7: 0 follows the default rule, 1 forces on, 2 forces off.
    static std::array<uint8_t, 8> debugMode;

    static bool IsEnabled(ZelqDebug type);
    static void SetEnabled(ZelqDebug type, bool debugLogMode);
    static std::string GetTag(ZelqDebug type);
    static std::string GetColoredTag(std::string_view tag, std::string_view color);
    static std::string_view Name(ZelqDebug type);

    static void Log(ZelqDebug type, std::string_view message);
    // The tag, the short class name of `target` and the message, joined without separators.
    template <class T>
    static void Log(ZelqDebug type, const T& target, std::string_view message) {
        if (IsEnabled(type)) WriteLog(GetTag(type) + Engine::ShortTypeName(typeid(target)) + std::string(message));
    }
    static void Warning(ZelqDebug type, std::string_view message);
    static void Error(ZelqDebug type, std::string_view message);
    static void Exception(ZelqDebug type, std::string_view message, const std::exception& e);

    // The hidden menu's "Debug Zelq" toggle: on forces every channel on, off returns every channel
    // to its default rule.
    static void SetDebugToggle(bool on);
    [[nodiscard]] static bool DebugToggleShownOn();

private:
    static void WriteLog(const std::string& line);
};

}  // namespace Zelq::Utility
