#pragma once
// Slides the list of language choices in and out (an optional arrow turns with it) and, when it
// opens, scrolls the list to the current language. Every ShowMenu flips the state at once, even
// mid-move; the new move starts from where the panel is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "framework/langui/LangToggle.h"

namespace Zelq::Localization {

class SlidingPanel : public Engine::Component {
public:
    bool default_hidden = true;
    bool sliderShown = false;
    bool isMoving = false;
    Engine::Ref<Engine::RectTransform> Slider;   // its own rect
    Engine::Ref<Engine::RectTransform> Rotator;  // optional arrow
    Engine::Ref<Engine::UI::ScrollRect> scroller;
    Engine::Vector2 slide_direction{0, 1};  // y = 1 slides the panel up, y = -1 down
    float sliderDeuration = 0.5f;           // seconds
    std::vector<Engine::Ref<LangToggle>> children;

    // Flips between shown and hidden.
    void ShowMenu();
    virtual void Init();

    // Hidden is the local origin; shown is the rect's size along slide_direction.
    [[nodiscard]] Engine::Vector3 HiddenPosition() const { return {}; }
    [[nodiscard]] Engine::Vector3 ShownPosition() const;
    // The scroll value that brings child `index` of `count` into view.
    [[nodiscard]] static float ScrollValue(int index, int count);

    void Awake() override;
    void Start() override { Init(); }

private:
    void ScrollToCurrent(int index);
};

}  // namespace Zelq::Localization
