#pragma once
// Extensions of the hidden developer menu. Each subsystem registers its entries here explicitly at
// start; the menu orders them by priority from high to low when it builds its window.
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Zelq::Utility {

enum class HiddenMenuExtension : int { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };

struct HiddenMenuEntry {
    HiddenMenuExtension type = HiddenMenuExtension::Utility;
    int priority = 0;
    std::string target;                                         // "Class.Method", for the failure log
    std::function<void(Engine::RectTransform* parent)> method;  // Utility, GUILine
    std::function<void(std::string& info)> info;                // BuildInfo: appends lines
    // GUIBlock: adds a block below `contentHeight` and returns the new content height.
    std::function<float(Engine::RectTransform* content, float contentHeight)> block;
    std::function<void()> closed;  // OnClosed
};

class HiddenMenuExtensions {
public:
    static void Register(HiddenMenuEntry entry);
    // All entries, ordered by priority from high to low (registration order among equals).
    [[nodiscard]] static std::vector<HiddenMenuEntry> Ordered();
};

}  // namespace Zelq::Utility
