#pragma once
// A two-state animator for pop-up panels: the trigger "Show" grows the target from `hiddenScale`
// to 1 and fades its group in; "Hide" plays the same backwards. It steps on unscaled time, so a
// panel animates while the game is paused. Other trigger names are ignored.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

class PanelAnimator : public Component {
public:
    Ref<Transform> target;       // scaled; none leaves the scale alone
    Ref<UI::CanvasGroup> group;  // faded; none leaves the alpha alone
    float duration = 0.2f;       // seconds of real time per trigger; usually 0.15-0.3
    float hiddenScale = 0.8f;    // the scale at the hidden end, 0..1

    void SetTrigger(std::string_view name);
    // 0 hidden .. 1 shown.
    [[nodiscard]] float Progress() const { return m_Progress; }
    [[nodiscard]] bool IsShowing() const { return m_Showing; }

    void Update() override;

private:
    void Apply();
    float m_Progress = 1;
    bool m_Showing = true;
};

}  // namespace Engine
