/*
 * Reports the chosen view to analytics, then switches the single-view objects to match; Start
 * applies the default the same way, so it is reported too.
 */
#include "colouring/pages/demo/SplitScreenSwitcher.h"

#include "colouring/engine/analytics/AnalyticsWrapper.h"

namespace Chromix::Demo::ColoringBook {
void SplitScreenSwitcher::ShowSpleetScreen(bool split) {
    Chromix::AnalyticsWrapper::CustomEvent("ShowSplitscreen", {{"SplitScreenActive", split}});
    for (auto& object : SingleViewObjects)
        if (auto* go = object.Get()) go->SetActive(!split);
}
}  // namespace Chromix::Demo::ColoringBook
