/*
 * Builds the six-vertex plane and turns it into the four-corner quad the rasterizer draws. Both
 * start from one table of unit corners, so positions, picture coordinates and canvas coordinates
 * stay in the same vertex order. Resizing or recolouring a mesh leaves its canvas coordinates as
 * they were; UpdateMeshUV2 has to run again after the swatch moves, turns or changes size.
 */
#include "colouring/engine/canvas/MeshUtil.h"

#include <cmath>

namespace Chromix::Utils::MeshUtil {
namespace {
constexpr float SX[6] = {-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
constexpr float SY[6] = {-0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f};
}  // namespace

Mesh CreatePlaneMesh(float width, float height) {
    Mesh m;
    for (int i = 0; i < 6; ++i) {
        m.uv[static_cast<size_t>(i)] = {SX[i] + 0.5f, SY[i] + 0.5f};
        m.colors[static_cast<size_t>(i)] = Engine::Color::white();
    }
    ChangeMeshSize(m, width, height);
    return m;
}

void ChangeMeshSize(Mesh& m, float width, float height) {
    for (int i = 0; i < 6; ++i) m.vertices[static_cast<size_t>(i)] = {SX[i] * width, SY[i] * height, 0};
}

void ChangeMeshColor(Mesh& m, Engine::Color colour) { m.colors.fill(colour); }

void UpdateMeshUV2(Mesh& m, float w, float h, Engine::Vector2 pos, float rotation, float cw, float ch,
                   Engine::Vector2 canvasPos) {
    const float rad = rotation * Engine::Mathf::Deg2Rad;
    const float s = std::sin(rad), c = std::cos(rad);
    for (int i = 0; i < 6; ++i) {
        const Engine::Vector2 corner = SetCoords(pos, {SX[i] * w, SY[i] * h}, s, c);
        // The canvas centre maps to 0.5: with cw 800 and canvasPos.x 0, a corner at x 200 gives
        // 0.75. Corners off the canvas fall outside 0..1.
        m.uv2[static_cast<size_t>(i)] = {(corner.x - canvasPos.x) / cw + 0.5f, (corner.y - canvasPos.y) / ch + 0.5f};
    }
}

Engine::Raster::Quad ToWorldQuad(const Mesh& m, Engine::Vector2 position, float rotation) {
    const float rad = rotation * Engine::Mathf::Deg2Rad;
    const float s = std::sin(rad), c = std::cos(rad);
    // Vertices 3 and 5 repeat 2 and 1, so changes made only to them never reach the quad.
    constexpr int ORDER[4] = {0, 1, 4, 2};  // bottom-left, top-left, top-right, bottom-right
    Engine::Raster::Quad q;
    for (int k = 0; k < 4; ++k) {
        const size_t i = static_cast<size_t>(ORDER[k]);
        q.position[k] = SetCoords(position, {m.vertices[i].x, m.vertices[i].y}, s, c);
        q.uv[k] = m.uv[i];
        q.uv2[k] = m.uv2[i];
        q.color[k] = m.colors[i];
    }
    return q;
}

}  // namespace Chromix::Utils::MeshUtil
