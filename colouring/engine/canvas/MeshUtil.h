#pragma once
// The swatch and plane mesh: six vertices, two triangles without shared vertices, centred on the
// origin in the plane z = 0, with a second set of coordinates (canvas 0..1) and vertex colours.
//
//   vertex  0 (-w/2,-h/2) uv (0,0)   1 (-w/2, h/2) (0,1)   2 (w/2,-h/2) (1,0)
//           3 ( w/2,-h/2)    (1,0)   4 ( w/2, h/2) (1,1)   5 (-w/2, h/2) (0,1)
//   triangles (0,1,2) and (3,5,4)
#include <array>

#include "engine/core/Math.h"
#include "engine/raster/Rasterizer.h"

namespace Chromix::Utils {

struct Mesh {
    std::array<Engine::Vector3, 6> vertices{};
    std::array<Engine::Vector2, 6> uv{};
    std::array<Engine::Vector2, 6> uv2{};
    std::array<Engine::Color, 6> colors{};
    static constexpr std::array<int, 6> triangles{0, 1, 2, 3, 5, 4};
    [[nodiscard]] Engine::Vector2 size() const { return {vertices[2].x - vertices[0].x, vertices[1].y - vertices[0].y}; }
};

namespace MeshUtil {
[[nodiscard]] Mesh CreatePlaneMesh(float width, float height);
[[nodiscard]] inline Mesh CreatePlaneMesh(Engine::Vector2 size) { return CreatePlaneMesh(size.x, size.y); }
void ChangeMeshSize(Mesh& mesh, float width, float height);
void ChangeMeshColor(Mesh& mesh, Engine::Color colour);
// Each corner (±w/2, ±h/2), turned by `rotation` degrees about the swatch position, mapped to
// ((corner - canvasPosition) / (canvasWidth, canvasHeight)) + 0.5.
void UpdateMeshUV2(Mesh& mesh, float swatchWidth, float swatchHeight, Engine::Vector2 swatchPosition, float rotation,
                   float canvasWidth, float canvasHeight, Engine::Vector2 canvasPosition);
// position + the offset turned by (sin, cos).
[[nodiscard]] inline Engine::Vector2 SetCoords(Engine::Vector2 position, Engine::Vector2 offset, float sin, float cos) {
    return {position.x + offset.x * cos - offset.y * sin, position.y + offset.x * sin + offset.y * cos};
}
// The mesh placed at `position` turned by `rotation` degrees, as a raster quad in world units.
[[nodiscard]] Engine::Raster::Quad ToWorldQuad(const Mesh& mesh, Engine::Vector2 position, float rotation);
}  // namespace MeshUtil

}  // namespace Chromix::Utils
