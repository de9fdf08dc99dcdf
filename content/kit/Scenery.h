#pragma once
// Backgrounds: a soft gradient sky, rolling ground, clouds, a sun, and trees, houses or other art
// standing on the ground. Each scene describes its own; everything is drawn at the screen's size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
class Sprite;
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

// Pieces of scenery on their own, for scenes that move them: the smiling sun (a square of
// `side`), a cloud `width` wide, and a balloon `height` tall with its string.
[[nodiscard]] std::shared_ptr<Engine::Sprite> SunSprite(float side);
[[nodiscard]] std::shared_ptr<Engine::Sprite> CloudSprite(float width, uint32_t seed = 1);
[[nodiscard]] std::shared_ptr<Engine::Sprite> BalloonSprite(float height, Engine::Color colour);

// For scenes that draw sprites in a camera's world: kit sprites are made for the screen, one
// picture pixel to a screen pixel. InWorld gives the same picture sized for a camera's world at its
// present zoom, for an object of `objectScale`; UnitsForWorld says how many canvas units to ask the
// kit for to cover `world` units.
[[nodiscard]] float PixelsPerUnit(const Engine::Camera& camera);
[[nodiscard]] float UnitsForWorld(const Engine::Camera& camera, float world);
[[nodiscard]] std::shared_ptr<Engine::Sprite> InWorld(const std::shared_ptr<Engine::Sprite>& sprite, const Engine::Camera& camera,
                                                      float objectScale = 1);

// The ground's top at a canvas x (units from the centre), in canvas units from the centre of the
// 1920×1080 design area, for the current screen: where to stand things on the ground.
[[nodiscard]] float GroundTop(const Scenery& scenery, float x);

}  // namespace Content::Kit
