#pragma once
// The connect-the-dots game's templates: the locations "Locations/Location-0" ... (one figure each,
// its scenery and the walk to the next location) and the magic particle.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Content::Templates {

inline constexpr const char* MAGIC_PARTICLE = "ConnectPoints/MagicParticle";

// A figure: its corners in tracing order (the dots), in world units around the figure's centre.
struct DotFigure {
    const char* name;
    Engine::Color colour;
    std::vector<Engine::Vector2> corners;
};
[[nodiscard]] const std::vector<DotFigure>& DotFigures();
// The figure's outline for the line: the corners joined in order and closed, in short steps, from
// just past the first corner round to the first corner itself, so the closing claim shows it whole.
[[nodiscard]] std::vector<Engine::Vector3> OutlinePathOf(const std::vector<Engine::Vector2>& corners, float step = 0.2f);

inline constexpr Engine::Vector3 FIGURE_CENTRE{0.6f, 0.7f, 0};
inline constexpr Engine::Vector3 CHARACTER_START{-6.6f, -3.1f, 0};

void RegisterConnectPointsTemplates();

}  // namespace Content::Templates
