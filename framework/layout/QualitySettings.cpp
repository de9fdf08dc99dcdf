/*
 * Stores the level names, the current index and the expensive flag in one class-wide state. Both
 * setters clamp, so the index stays within the names.
 */
#include "framework/layout/QualitySettings.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct State {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 3;
    bool expensive = false;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
    // At least one name is needed: with an empty list the clamp below would get an upper bound of
    // -1, under its lower bound of 0.
    if (levelNames.empty()) levelNames.push_back("Default");
    S().names = std::move(levelNames);
    // Shortening the list can strand the index: level 5 with three names becomes 2.
    S().level = std::clamp(S().level, 0, static_cast<int>(S().names.size()) - 1);
}

int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    S().level = std::clamp(index, 0, static_cast<int>(S().names.size()) - 1);
    S().expensive = applyExpensiveChanges;
}

bool QualitySettings::lastAppliedExpensiveChanges() { return S().expensive; }

}  // namespace Zelq
