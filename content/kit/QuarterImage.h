#pragma once
// An interface image of a picture that is the same mirrored left to right and top to bottom (a
// disc, a ring), made from its upper-right quarter: the quarter is drawn four times, mirrored, so
// the picture holds a quarter of the pixels. The quarter's lower-left corner is the picture's centre.
#include "engine/ui/Image.h"

namespace Content::Kit {

class QuarterImage : public Engine::UI::Image {
public:
    void PopulateMesh(Engine::UI::UIMesh& mesh) const override;
    // The alpha test reads the quarter's pixel of the point folded into the upper right.
    [[nodiscard]] bool IsRaycastLocationValid(Engine::Vector2 screenPoint) const override;
};

}  // namespace Content::Kit
