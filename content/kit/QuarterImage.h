#pragma once
// An interface image of a picture that is the same mirrored left to right and top to bottom (a
// disc, a ring), made from its upper-right quarter: the quarter is drawn four times, mirrored, so
// the picture holds a quarter of the pixels. The quarter's lower-left corner is the picture's centre.
#include "engine/ui/Image.h"

namespace Content::Kit {

class QuarterImage : public Engine::UI::Image {
public:
    void PopulateMesh(Engine::UI::UIMesh& mesh) const override;

protected:
    // The alpha test reads the quarter's texel of the point folded into the upper right.
    [[nodiscard]] Engine::Vector2 SpriteFraction(Engine::Vector2 at, Engine::Rect r) const override;
};

}  // namespace Content::Kit
