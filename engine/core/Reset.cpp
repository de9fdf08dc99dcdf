#include "engine/core/Reset.h"

#include <vector>

namespace Engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace
void RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
void ResetAllState() {
    // A copy: a reset may reach state that registers its own reset on first use.
    auto v = Resets();
    for (size_t i = v.size(); i-- > 0;) v[i]();
}
}  // namespace Engine
