#pragma once
// Keeps a full-screen window's resolution equal to its own size when the display reports another.
#include <functional>

#include "engine/core/Component.h"

class FullScreenWinFixer : public Engine::Component {
public:
    // What the fixer needs of the window; the application installs the platform's version.
    struct Window {
        std::function<bool()> isFullScreen;
        std::function<void(int& width, int& height)> windowSize;
        std::function<void(int& width, int& height)> displayResolution;
        std::function<void(int width, int height)> setFullScreenResolution;
        std::function<void(bool fullScreen)> setFullScreen;  // keeps the window's size
    };
    static void SetWindow(Window window);
    [[nodiscard]] static const Window& window();

    void Update() override;
};
