/*
 * Hands each custom event straight to a single class-wide listener; setting a new one replaces the
 * last, and while none is set, or an empty function was given, events are dropped.
 */
#include "colouring/engine/analytics/AnalyticsWrapper.h"

#include "engine/core/Reset.h"

namespace Chromix::AnalyticsWrapper {
namespace {
std::function<void(const std::string&, const Table&)>& Listener() {
    static Engine::ClassWide<std::function<void(const std::string&, const Table&)>> listener;
    return *listener;
}
}  // namespace
void CustomEvent(const std::string& name, const Table& data) {
    if (Listener()) Listener()(name, data);
}
void SetListener(std::function<void(const std::string&, const Table&)> listener) { Listener() = std::move(listener); }
}  // namespace Chromix::AnalyticsWrapper
