#pragma once
// The colouring engine's analytics hook. It has no effect here; the names and keys are what it
// would pass on ("ClearCanvas", "TouchBegan", "Undo", "Redo", ...). Tests may listen.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Chromix::AnalyticsWrapper {
using Value = std::variant<int, float, std::string, bool>;
using Table = std::map<std::string, Value>;
void CustomEvent(const std::string& name, const Table& data);
// For tests: sees every call.
void SetListener(std::function<void(const std::string&, const Table&)> listener);
}  // namespace Chromix::AnalyticsWrapper
