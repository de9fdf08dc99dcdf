#pragma once
// Keeps an interface rect inside the screen's safe area by setting its anchors to the safe area's
// fractions of the screen (its offsets stay as they are). It checks every frame and refits only
// when the safe area changed. The static part converts the safe area to world points of the
// scene's camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Zelq::Utility {

class SafeAreaContainer : public Engine::Component {
public:
    bool ignoreX = false;  // keep the full width
    bool ignoreY = false;  // keep the full height
    Engine::Ref<Engine::RectTransform> container;
    Engine::Rect lastSafeArea{};

    // Pixels, lower-left origin.
    [[nodiscard]] static Engine::Rect SafeArea();
    // World points (depth 0) of the scene's camera; zero without a camera.
    [[nodiscard]] static Engine::Vector3 MinSafeAreaWorld();
    [[nodiscard]] static Engine::Vector3 MaxSafeAreaWorld();
    [[nodiscard]] static Engine::Vector3 CenterSafeAreaWorld();
    [[nodiscard]] static float left() { return MinSafeAreaWorld().x; }
    [[nodiscard]] static float right() { return MaxSafeAreaWorld().x; }
    [[nodiscard]] static float bottom() { return MinSafeAreaWorld().y; }
    [[nodiscard]] static float top() { return MaxSafeAreaWorld().y; }

    // Re-applies when the safe area changed.
    void Refresh();
    // Fits `rect` to the current safe area; on a screen not sized yet, tries again next frame.
    static void Refresh(Engine::RectTransform* rect, bool IgnoreX, bool IgnoreY);

    void Awake() override;
    void Update() override { Refresh(); }
};

}  // namespace Zelq::Utility
