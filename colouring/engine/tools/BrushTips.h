#pragma once
// Tip pictures of brushes, drawn by code from a few numbers so a brush file can describe them: white
// pictures whose alpha is the tip's coverage (white keeps the swatch shader on its fast path).
//
//   round    a disc fading out over its outer `softness` part (0.02 is a hard ink edge)
//   grain    a disc with a paper grain: `amount` of its coverage taken away by fixed noise
//   bristle  the print of a flat brush: `count` streaks across its height, for a path-aligned stroke
//   spray    `count` small dots scattered over a disc, denser in the middle
//   star     a star of `points` points, `inner` its inner radius over the outer one
#include <cstdint>
#include <string>

#include "engine/raster/Texture.h"

namespace Chromix::Tools::Tips {

struct TipShape {
    std::string kind = "round";  // one of the kinds above
    int size = 64;               // pixels, both sides
    float softness = 0.1f;       // 0..1 of the radius
    float amount = 0.4f;         // grain: 0..1
    int count = 12;              // bristle streaks, spray dots
    int points = 5;              // star
    float inner = 0.45f;         // star
    uint32_t seed = 1;           // grain, bristle, spray: the same picture every time
};

// The picture; an unknown kind logs a warning and gives a round tip.
[[nodiscard]] Engine::Raster::TexturePtr MakeTip(const TipShape& shape);

}  // namespace Chromix::Tools::Tips
