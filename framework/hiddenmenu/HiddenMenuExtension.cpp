/*
 * Keeps the menu entries in one class-wide list, keyed by target, and hands them out as a sorted
 * copy, so the stored registration order stays untouched.
 */
#include "framework/hiddenmenu/HiddenMenuExtension.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace Zelq::Utility {
namespace {
std::vector<HiddenMenuEntry>& Entries() {
    static Engine::ClassWide<std::vector<HiddenMenuEntry>> entries;
    return *entries;
}
}  // namespace

void HiddenMenuExtensions::Register(HiddenMenuEntry entry) {
    auto& v = Entries();
    for (auto& e : v)
        if (e.target == entry.target) {
            // Replaced in place, so an entry registered again keeps its old position among equal
            // priorities.
            e = std::move(entry);
            return;
        }
    v.push_back(std::move(entry));
}

std::vector<HiddenMenuEntry> HiddenMenuExtensions::Ordered() {
    auto v = Entries();
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.priority > b.priority; });
    return v;
}

}  // namespace Zelq::Utility
