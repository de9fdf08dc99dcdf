/*
 * Forwards the framework's analytics events to the analytics service. Subscribe registers Log as a
 * listener and has the screen-view sampling decided, at once and again on remote config updates.
 * Log turns the fields into typed parameters and sends them, giving "LogScreen" a path of its own.
 * The sampling state is static, shared by the whole class.
 */
#include "engagement/analytics/AnalyticsBackend.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engagement/remoteconfig/RemoteConfig.h"
#include "engagement/text/TextCut.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/services/Analytics.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"

namespace Zelq::AnalyticsLog {

int AnalyticsBackend::screenViewReduceFactor = 1;
bool AnalyticsBackend::collectScreenView = true;

namespace {
using Parameter = Engine::Analytics::Parameter;

void EnsureReset() {
    // The static's initialiser runs once, so the reset handler is registered a single time however
    // often this is called; the comma expression only supplies the value true.
    static bool registered = (Engine::RegisterReset([] {
                                  AnalyticsBackend::screenViewReduceFactor = 1;
                                  AnalyticsBackend::collectScreenView = true;
                              }),
                              true);
    (void)registered;
}

Engine::Analytics::Parameter ToParameter(const std::string& name, const AnalyticsManager::FieldValue& value) {
    // Both integer types are sent as 64-bit, but the value must fit in 32 bits: 2147483647 passes,
    // 2147483648 throws, and Log then drops the whole event. Floats widen to double. Other values
    // become text, trimmed before the cut so that outer spaces don't use up the 100 characters.
    if (const auto* i = std::get_if<int32_t>(&value)) return {name, int64_t{*i}};
    if (const auto* l = std::get_if<int64_t>(&value)) {
        if (*l < std::numeric_limits<int32_t>::min() || *l > std::numeric_limits<int32_t>::max())
            throw std::overflow_error("Value was either too large or too small for an Int32.");
        return {name, *l};
    }
    if (const auto* f = std::get_if<float>(&value)) return {name, double{*f}};
    if (const auto* d = std::get_if<double>(&value)) return {name, *d};
    return {name, Text::FirstCharacters(Text::Trim(AnalyticsManager::ValueToString(value)), AnalyticsBackend::TEXT_VALUE_LIMIT)};
}

void AppendFields(std::vector<Parameter>& out, const AnalyticsManager::Fields& fields, bool skipMessage) {
    // skipMessage leaves out the default field, which a screen view already sends as its screen
    // name.
    for (const auto& [name, value] : fields)
        if (!skipMessage || name != AnalyticsManager::default_field_name) out.push_back(ToParameter(name, value));
}
}  // namespace

void AnalyticsBackend::Subscribe() {
    EnsureReset();
    Utility::ZelqDebugExtensions::Log(Utility::ZelqDebug::Analytics, "AnalyticsBackend: init the analytics sink");
    const auto sink = AnalyticsManager::EventHandler::Function(&AnalyticsBackend::Log, "AnalyticsBackend.Log");
    // Removing the sink first keeps a second Subscribe from registering it twice, which would send
    // each event double.
    AnalyticsManager::RemoveLogEventListener(sink);
    AnalyticsManager::AddLogEventListener(sink);
    RefreshCollectScreenViewEvent();
    Services::RemoteConfig::Update(Engine::Action::Function(&AnalyticsBackend::RefreshCollectScreenViewEvent,
                                                            "AnalyticsBackend.RefreshCollectScreenViewEvent"));
}

void AnalyticsBackend::RefreshCollectScreenViewEvent() {
    EnsureReset();
    const int n = Services::RemoteConfig::GetInt(CUTTING_SCREEN_VIEW_KEY, screenViewReduceFactor, false);
    // A factor of 1 or less collects in every run and keeps the random range from being empty.
    // With n = 4 the draw is 1 to 4, and only 1 collects, so one run in four reports.
    collectScreenView = n <= 1 || Engine::Random::Range(1, n + 1) == 1;
}

void AnalyticsBackend::Log(const std::string& _event, const std::optional<AnalyticsManager::Fields>& fields) {
    EnsureReset();
    // Cut outside the try block, so that the handler at the end can name the event.
    const std::string name = Text::FirstCharacters(_event, EVENT_NAME_LIMIT);
    try {
        if (!fields || fields->empty()) {
            Engine::Analytics::LogEvent(name);
            return;
        }
        // The parameters are collected in full before the service is called, so a value that fails
        // to convert leaves nothing half sent.
        std::vector<Parameter> parameters;
        if (name == "LogScreen") {
            // The choice holds until the next refresh, so a run reports its screen views either
            // completely or not at all.
            if (!collectScreenView) return;
            auto message = std::find_if(fields->begin(), fields->end(),
                                        [](const auto& f) { return f.first == AnalyticsManager::default_field_name; });
            // Caught below like any other failure: it is logged and the screen view is dropped.
            if (message == fields->end()) throw std::out_of_range("a screen view without the field \"message\"");
            parameters.push_back({Engine::Analytics::PARAMETER_SCREEN_CLASS, std::string(SCREEN_CLASS)});
            parameters.push_back({Engine::Analytics::PARAMETER_SCREEN_NAME, AnalyticsManager::ValueToString(message->second)});
            AppendFields(parameters, *fields, true);
            Engine::Analytics::LogEvent(Engine::Analytics::EVENT_SCREEN_VIEW, parameters);
            return;
        }
        AppendFields(parameters, *fields, false);
        Engine::Analytics::LogEvent(name, parameters);
    } catch (const std::exception& e) {
        Utils::LogException(e, "AnalyticsBackend " + name);
    }
}

}  // namespace Zelq::AnalyticsLog
