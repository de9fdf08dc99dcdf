#pragma once
// The analytics sink: it takes the framework's analytics events and hands them to the analytics
// service, with the names cut to 40 characters and texts to 100, and the screen views ("LogScreen")
// sent as the service's standard screen-view event, sampled by a remote factor: with factor N,
// one run in N (decided once per refresh) reports screen views. Main thread only.
#include <optional>
#include <string>

#include "framework/analytics/AnalyticsManager.h"

namespace Zelq::AnalyticsLog {

class AnalyticsBackend {
public:
    // The remote key of the sampling factor. Its first letter is the Cyrillic capital Es (U+0421),
    // as the service's configuration has it, not the Latin C.
    static constexpr const char* CUTTING_SCREEN_VIEW_KEY = "\xD0\xA1uttingScreenViewEvent";
    static constexpr const char* SCREEN_CLASS = "game.scene";
    static constexpr size_t EVENT_NAME_LIMIT = 40;   // characters
    static constexpr size_t TEXT_VALUE_LIMIT = 100;  // characters

    // The factor used while the remote value is unknown.
    static int screenViewReduceFactor;
    // Whether this run reports screen views.
    static bool collectScreenView;

    // Start-up hook after the first scene: the sink subscribes once, and the sampling is decided
    // now and again once the remote values are active.
    static void Subscribe();
    static void RefreshCollectScreenViewEvent();
    // The sink; a failure (a missing "message" of a screen view, an integer past 32 bits, the
    // service) is logged and the event is not sent.
    static void Log(const std::string& _event, const std::optional<AnalyticsManager::Fields>& fields);
};

}  // namespace Zelq::AnalyticsLog
