#pragma once
// Backgrounds: a soft gradient sky, rolling ground, clouds, a sun, and trees, houses or other art
// standing on the ground. Each scene describes its own; everything is drawn at the screen's size.
#include <cstdint>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Content::Kit {

enum class Ground {
    Meadow,  // green hills in two rows
    Beach,   // the sea at the horizon, sand in front
    None,    // sky only
};

// Art standing on the ground: an art name ("scenery/Tree"), where (canvas units from the centre
// of the 1920×1080 design area) and how tall.
struct Prop {
    std::string art;
    float x = 0;
    float height = 240;
};

struct Scenery {
    Engine::Color skyTop = Palette::SkyTop;
    Engine::Color skyBottom = Palette::SkyBottom;
    Ground ground = Ground::Meadow;
    float horizon = 0.30f;  // where the ground meets the sky, as a part of the 1080 design height from its bottom
    int clouds = 3;         // 0..6
    bool sun = true;        // a smiling sun near the top-left corner
    uint32_t seed = 1;      // picks the hills' and clouds' shapes; scenes differ by it
    std::vector<Prop> props;
};

// The scenery behind everything on `canvas` (a kit canvas), stretched to it.
Engine::GameObject* AddBackground(Engine::RectTransform* canvas, const Scenery& scenery = {});
// The scenery behind a camera's world (for scenes that draw sprites), filling its view.
Engine::GameObject* AddBackground(Engine::Camera* camera, const Scenery& scenery = {});

// The ground's top at a canvas x (units from the centre), in canvas units from the centre of the
// 1920×1080 design area, for the current screen: where to stand things on the ground.
[[nodiscard]] float GroundTop(const Scenery& scenery, float x);

}  // namespace Content::Kit
