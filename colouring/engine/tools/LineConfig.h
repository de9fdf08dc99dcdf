#pragma once
// The current tool: brush, colour, spacing, scale and mask. Tool buttons and the palette change it.
#include "colouring/engine/tools/PointColor.h"
#include "engine/core/Component.h"
#include "engine/raster/Texture.h"

namespace Chromix::Tools {

class Brush;

class LineConfig : public Engine::Component {
public:
    Tools::Brush* Brush = nullptr;                // an asset of the brush library
    PointColorPtr m_color = PointColor::White();  // shared with the points that bind to it
    float Spacing = 1;                            // world units between swatches, brushes with adjustable spacing
    float Scale = 1;                              // brush-size slider, usually 0.2..2
    Engine::Raster::TexturePtr MaskTexture;

    [[nodiscard]] const PointColorPtr& Color() const { return m_color; }
};

}  // namespace Chromix::Tools
