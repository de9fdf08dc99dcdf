#pragma once
// The colour belt's colours fade out as the belt turns them to the screen's edge and fade in as they
// come back, so a colour a finger can take is always whole and clear of the edge; a faded colour
// takes no touches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class CanvasGroup;
}

class BeltEdgeFade : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::CanvasGroup>> Colours;  // one group on each colour
    float Margin = 48;                                          // interface units a colour keeps from the edge to be whole
    float Fade = 40;                                            // interface units over which it fades, inside the margin

    void LateUpdate() override;  // after the belt turned this frame
};
