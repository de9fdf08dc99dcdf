/*
 * Passes named events with typed fields to the subscribed sinks, and turns each change of the
 * active scene into a screen view that is itself logged as an event. The short Log and LogEvent
 * forms build a field list and end in the one Log that checks the name, picks the behaviour for
 * the platform and calls the sinks. Sinks and listeners live in copy-on-write lists, so they may
 * subscribe or unsubscribe while an event is being delivered. The first report or added subscriber
 * also hooks up the scene change.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "framework/debug/ZelqDebug.h"

namespace Zelq {

using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

int AnalyticsManager::game_mode = 0;

namespace {

// Subscriber lists are replaced whole under the lock, so a raise works on a snapshot and a change
// made from a sink (or another thread) never disturbs it.
template <class Handler>
class HandlerList {
public:
    // Ignores an empty handler and one already in the list, so a double subscription does not
    // report an event twice.
    void Add(const Handler& h) {
        if (!h) return;
        std::scoped_lock lock(m_Mutex);
        if (std::find(m_List->begin(), m_List->end(), h) != m_List->end()) return;
        auto next = std::make_shared<std::vector<Handler>>(*m_List);
        next->push_back(h);
        m_List = std::move(next);
    }
    void Remove(const Handler& h) {
        std::scoped_lock lock(m_Mutex);
        auto it = std::find(m_List->begin(), m_List->end(), h);
        if (it == m_List->end()) return;
        auto next = std::make_shared<std::vector<Handler>>(*m_List);
        // The position was found in the old list but holds for the copy as well, since both have
        // the same order until this erase.
        next->erase(next->begin() + (it - m_List->begin()));
        m_List = std::move(next);
    }
    // Copies only the pointer under the lock; the caller then iterates without holding it. A
    // handler removed meanwhile can still be called by a raise that has already taken its
    // snapshot.
    [[nodiscard]] std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::scoped_lock lock(m_Mutex);
        return m_List;
    }
    void Clear() {
        std::scoped_lock lock(m_Mutex);
        // A fresh empty list rather than null, because Add, Remove and the raises dereference
        // m_List without a check.
        m_List = std::make_shared<std::vector<Handler>>();
    }

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<const std::vector<Handler>> m_List = std::make_shared<std::vector<Handler>>();
};

struct State {
    HandlerList<AnalyticsManager::EventHandler> sinks;
    HandlerList<AnalyticsManager::ScreenViewHandler> screenViews;
    Engine::Subscription sceneChanged;
    bool initialized = false;
};

// The reset works member by member, since the mutex inside each list makes State impossible to
// assign. game_mode lives outside State and has to be cleared here too.
State& S() {
    static Engine::ClassWide<State> s([](auto& s) {
        s.sinks.Clear();
        s.screenViews.Clear();
        s.sceneChanged.Reset();
        s.initialized = false;
        AnalyticsManager::game_mode = 0;
    });
    return *s;
}

// Characters, not bytes: a name in Cyrillic counts one per letter.
int CharacterCount(std::string_view text) {
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx, so those are
    // skipped: the two bytes C3 A9 count as one character.
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The parts are views into the given text and must not outlive it. "a;;b;" gives "a" and "b"; a
// text of separators only gives an empty list.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        auto at = text.find(separator);
        auto part = text.substr(0, at);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

// A sign is not a digit, so "-5" stays text, as do "1.2.3" and the empty string.
AnalyticsManager::FieldValue TypedValue(std::string_view text) {
    bool digitsOnly = !text.empty();
    int dots = 0;
    for (char c : text) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) digitsOnly = false;
    }
    if (digitsOnly && dots == 1) {
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        // A lone "." passes the digit test but fails to parse, and so falls through to text.
        if (ec == std::errc() && end == text.data() + text.size()) return f;
    } else if (digitsOnly && dots == 0) {
        int32_t i = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        // A number beyond 32 bits fails with a range error and is kept as text: "3000000000"
        // remains a string.
        if (ec == std::errc() && end == text.data() + text.size()) return i;
    }
    return std::string(text);
}

// A linear search keeps the order in which fields were added, which a map would lose.
void SetField(AnalyticsManager::Fields& fields, std::string name, AnalyticsManager::FieldValue value) {
    for (auto& [existing, old] : fields)
        if (existing == name) {
            old = std::move(value);
            return;
        }
    fields.emplace_back(std::move(name), std::move(value));
}

}  // namespace

// ---- Subscribers ---------------------------------------------------------------------------------

void AnalyticsManager::EnsureInitialized() {
    auto& s = S();
    if (s.initialized) return;
    // From here on further calls return at once, so the scene change has one subscription and a
    // screen view is reported once.
    s.initialized = true;
    s.sceneChanged = Engine::SceneManager::activeSceneChanged().Subscribe(
        Engine::Delegate<Engine::Scene, Engine::Scene>::Function(&AnalyticsManager::OnActiveSceneChanged));
}

void AnalyticsManager::AddLogEventListener(const EventHandler& sink) {
    EnsureInitialized();
    S().sinks.Add(sink);
}
void AnalyticsManager::RemoveLogEventListener(const EventHandler& sink) { S().sinks.Remove(sink); }
void AnalyticsManager::AddScreenViewListener(const ScreenViewHandler& listener) {
    EnsureInitialized();
    S().screenViews.Add(listener);
}
void AnalyticsManager::RemoveScreenViewListener(const ScreenViewHandler& listener) { S().screenViews.Remove(listener); }

// ---- Reporting -----------------------------------------------------------------------------------

void AnalyticsManager::Log(std::string_view event_name, const std::optional<Fields>& fields) {
    EnsureInitialized();
    int length = CharacterCount(event_name);
    // This check applies on every platform, before the editor and desktop branches, so a name that
    // is empty or too long is logged as an error in a player as well.
    if (length < 1 || length > event_name_limit) {
        ZelqDebugExtensions::Error(ZelqDebug::Analytics, "Invalid parameter name: Param names can be 1.." +
                                                             std::to_string(event_name_limit) + " characters long!");
        return;
    }
    if (Engine::Application::isEditor()) {
        ZelqDebugExtensions::Log(ZelqDebug::Analytics, std::string(event_name) + " " + ConvertFieldsToString(fields));
        if (!validateParam(event_name)) return;
        // Only field names are checked; values may contain blanks, colons and dots.
        if (fields)
            for (auto& [name, value] : *fields)
                if (!validateParam(name)) return;
        return;  // the editor never reaches the sinks
    }
    if (!Engine::Application::isMobilePlatform()) return;

    const std::string name(event_name);
    // The lock is already released while sinks run, so a sink may call Log or change the
    // subscriptions without a deadlock.
    auto sinks = S().sinks.Snapshot();
    for (auto& sink : *sinks) {
        try {
            sink(name, fields);
        } catch (const std::exception& e) {
            ZelqDebugExtensions::Exception(ZelqDebug::Analytics, "Log Event", e);
        }
    }
}

// The value stays text here, even when it is a number; LogEvent is the form that parses and types
// its message.
void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
    if (value.empty()) Log(event_name, std::optional<Fields>{});
    else Log(event_name, std::optional<Fields>{Fields{{default_field_name, std::string(value)}}});
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view field_name, FieldValue value) {
    Log(event_name, std::optional<Fields>{Fields{{std::string(field_name), std::move(value)}}});
}

void AnalyticsManager::LogEvent(std::string_view event_name, std::string_view message) {
    // A message of separators only, such as ";", is not empty, so the sinks then receive an empty
    // field list instead of none.
    if (message.empty()) Log(event_name, std::optional<Fields>{});
    else Log(event_name, std::optional<Fields>{ConvertStringToFieldss(message)});
}

void AnalyticsManager::LogStartApplication() { Log("StartApplication", std::optional<Fields>{}); }

// ---- Field text ----------------------------------------------------------------------------------

AnalyticsManager::Fields AnalyticsManager::ConvertStringToFieldss(std::string_view message) {
    Fields fields;
    for (auto part : SplitDroppingEmpty(message, field_separator)) {
        // Pieces after the second are dropped, so "a:b:c" gives a = "b". An empty name vanishes in
        // the split, so ":5" has one piece and becomes message = "5", as text. For "level:
        // 7;done;level:8" the result is level = 8, then message = "done".
        auto pieces = SplitDroppingEmpty(part, value_separator);
        if (pieces.empty()) continue;  // a part of separators only
        if (pieces.size() == 1) {
            SetField(fields, default_field_name, std::string(pieces[0]));
            continue;
        }
        // Only the value is trimmed; blanks around a name stay part of it and make it a different
        // field.
        SetField(fields, std::string(pieces[0]), TypedValue(Trim(pieces[1])));
    }
    return fields;
}

std::string AnalyticsManager::ValueToString(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Bool needs its own branch, because fmt would write it in lower case.
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else return fmt::format("{}", v);
        },
        value);
}

std::string AnalyticsManager::ConvertFieldsToString(const std::optional<Fields>& fields) {
    if (!fields) return {};
    std::string text;
    for (auto& [name, value] : *fields) {
        // Each field adds at least its ':', so the text is empty only before the first one.
        // Separators inside names or values are not escaped.
        if (!text.empty()) text += field_separator;
        text += name;
        text += value_separator;
        text += ValueToString(value);
    }
    return text;
}

bool AnalyticsManager::validateParam(std::string_view param) {
    // Serves event names and field names alike: "level_1" passes and "level 1" fails.
    if (param.find_first_of(" :.") == std::string_view::npos) return true;
    ZelqDebugExtensions::Error(ZelqDebug::Analytics,
                               "Invalid parameter name: Param names may only contain alphanumeric characters and "
                               "underscores '_', and must start with an alphabetic character.\nName: " +
                                   std::string(param));
    return false;
}

// ---- Screen views --------------------------------------------------------------------------------

void AnalyticsManager::OnActiveSceneChanged(Engine::Scene, Engine::Scene next) {
    std::string screen = next.name();
    if (screen == "None") return;  // the empty scene in the middle of a transition
    if (game_mode > 0) screen += "_" + std::to_string(game_mode);

    // Listeners share one string, so each sees the changes of those before it. Emptying the name
    // does not stop the loop; the later listeners still run and could fill it again.
    auto listeners = S().screenViews.Snapshot();
    for (auto& listener : *listeners) {
        try {
            listener(screen, next);
        } catch (const std::exception& e) {
            ZelqDebugExtensions::Exception(ZelqDebug::Analytics, "OnScreenViewLog", e);
        }
    }
    // Tested after the loop, when the last listener has had its say.
    if (screen.empty()) return;
    // The screen name travels as a field value, so the limit on event name length does not apply
    // to it.
    Log("LogScreen", std::optional<Fields>{Fields{{default_field_name, screen}}});
}

}  // namespace Zelq
