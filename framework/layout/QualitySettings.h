#pragma once
// Quality levels by name and the current one. Our renderer has nothing to trade for speed, so a
// level is a recorded choice: the current index and whether its expensive changes were applied.
// The names default to the usual six levels.
#include <string>
#include <vector>

namespace Zelq {

class QualitySettings {
public:
    QualitySettings() = delete;  // class-wide only

    [[nodiscard]] static const std::vector<std::string>& names();
    // An empty list keeps one level, "Default".
    static void SetNames(std::vector<std::string> levelNames);
    [[nodiscard]] static int GetQualityLevel();
    // Clamped to the levels there are.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Whether the last switch asked for the expensive changes.
    [[nodiscard]] static bool lastAppliedExpensiveChanges();
};

}  // namespace Zelq
