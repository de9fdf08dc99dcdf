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
    auto& v = Resets();
    for (size_t i = v.size(); i-- > 0;) v[i]();
}
}  // namespace Engine
