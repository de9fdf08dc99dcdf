#pragma once
// The one place where the application reports analytics events. Callers give an event name of 1 to
// 40 characters and named fields; on mobile platforms the event goes to every subscribed sink (the
// analytics backend subscribes at start-up), in the editor it is only checked and logged, and on
// desktop players it is dropped. Every active-scene change reports a screen view ("LogScreen").
//
// Each sink and each screen-view listener runs inside its own failure guard: one that throws is
// logged and the others still receive the event.
//
// Main thread only; adding and removing sinks is safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"
#include "framework/utils/EnumNames.h"

namespace Zelq {

enum class AnalyticsEvents : int {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Promo = 3,
    VersionApplication = 4,
    Custom = 7,
    LevelComplete = 10,
    DownloadFromServer = 11,
    Notification = 12,
};

constexpr auto EnumNames(AnalyticsEvents) {
    using E = AnalyticsEvents;
    return EnumTable<E, 9>{{{"StartApplication", E::StartApplication},
                            {"CloseApplication", E::CloseApplication},
                            {"LogScreen", E::LogScreen},
                            {"Promo", E::Promo},
                            {"VersionApplication", E::VersionApplication},
                            {"Custom", E::Custom},
                            {"LevelComplete", E::LevelComplete},
                            {"DownloadFromServer", E::DownloadFromServer},
                            {"Notification", E::Notification}}};
}

class AnalyticsManager {
public:
    // A field's value: text, a 32-bit integer, a float, or another plain value a caller passes.
    using FieldValue = std::variant<std::string, int32_t, float, int64_t, double, bool>;
    // Named fields in the order they were added (names are unique within one event).
    using Fields = std::vector<std::pair<std::string, FieldValue>>;

    // A sink: (event name, fields or none).
    using EventHandler = Engine::Delegate<const std::string&, const std::optional<Fields>&>;
    // A screen-view listener: it may change the screen name, or empty it to suppress the view.
    using ScreenViewHandler = Engine::Delegate<std::string&, Engine::Scene>;

    static constexpr char field_separator = ';';
    static constexpr char value_separator = ':';
    static constexpr int event_name_limit = 40;  // characters
    static constexpr const char* default_field_name = "message";
    static constexpr const char* debug_mode_editor_prefs = "analyticsdebugmodeeditro";

    // A game-mode number a game may set; above 0 it is appended to screen names ("Maze_2").
    static int game_mode;

    // ---- Sinks and listeners (each added at most once; the first use subscribes to scene changes)
    static void AddLogEventListener(const EventHandler& sink);
    static void RemoveLogEventListener(const EventHandler& sink);
    static void AddScreenViewListener(const ScreenViewHandler& listener);
    static void RemoveScreenViewListener(const ScreenViewHandler& listener);

    // ---- Reporting
    static void Log(std::string_view event_name, const std::optional<Fields>& fields);
    // No fields when `value` is empty, else the one field "message" = value.
    static void Log(std::string_view event_name, std::string_view value);
    static void Log(std::string_view event_name, std::string_view field_name, FieldValue value);
    // No fields when `message` is empty, else the fields parsed from it ("stars:3;time:12.5").
    static void LogEvent(std::string_view event_name, std::string_view message);
    static void LogStartApplication();

    // An enumeration value names its event by its member's name.
    template <NamedEnum E>
    static void Log(E event_name, std::string_view value) {
        Log(EnumToString(event_name), value);
    }
    template <NamedEnum E>
    static void Log(E event_name, std::string_view field_name, FieldValue value) {
        Log(EnumToString(event_name), field_name, std::move(value));
    }
    template <NamedEnum E>
    static void LogEvent(E event_name, std::string_view message) {
        LogEvent(EnumToString(event_name), message);
    }

    // ---- Field text
    // "name:value;name:value": parts split at ';', then at ':'; a part with one piece is the field
    // "message"; a value of digits with one '.' is a float, of digits only a 32-bit integer when it
    // fits, anything else text. A repeated name keeps its first place and takes the later value.
    [[nodiscard]] static Fields ConvertStringToFieldss(std::string_view message);
    // Empty for none; otherwise name + ":" + value text, joined by ";".
    [[nodiscard]] static std::string ConvertFieldsToString(const std::optional<Fields>& fields);
    [[nodiscard]] static std::string ValueToString(const FieldValue& value);
    // The editor's name check: a name with a blank, ':' or '.' fails and is logged.
    static bool validateParam(std::string_view param);

    // Subscribes the screen view to the active-scene change once per run (called by every entry).
    static void EnsureInitialized();

private:
    static void OnActiveSceneChanged(Engine::Scene previous, Engine::Scene next);
};

}  // namespace Zelq
