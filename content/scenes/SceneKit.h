#pragma once
// Small builders the scene files share: a camera, a canvas at the reference resolution, titles and
// big friendly buttons (at least 96 px at 1080p) that switch scenes.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
class Sprite;
class SpriteRenderer;
struct Image;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Content::SceneKit {
inline constexpr Engine::Vector2 REFERENCE{1920, 1080};

Engine::GameObject* MakeCamera(Engine::Color background);
// The main camera of a scene drawn in world units, 100 units to the 1920 x 1080 design area's
// 1920 pixels across: it shows the whole design area (19.2 by 10.8 units) at any window shape.
Engine::Camera* MakeWorldCamera(Engine::Color background);
// The main camera for a world of sprites: `halfHeight` world units (10 from the bottom to the top
// by default) above and below the middle, or more when the window is too narrow to show
// `halfWidth` world units either side of it.
Engine::Camera* MakeFittingCamera(Engine::Color background, float halfWidth, float halfHeight = 5);
// A screen-space canvas scaled from the 1920×1080 reference, with an event system in the scene.
Engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An image on an interface object; `sprite` may be null for a flat colour.
Engine::UI::Image* AddImage(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                            Engine::Vector2 size, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                            bool raycastTarget = true);
Engine::GameObject* AddPanel(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color);
Engine::GameObject* AddLabel(Engine::RectTransform* parent, const std::string& text, Engine::Vector2 position,
                             Engine::Vector2 size, int fontSize, Engine::Color color);
// A white picture on a transparent ground from an inside test on the unit square (x, y in 0..1,
// y up), drawn with 4×4 samples a pixel for soft edges.
std::shared_ptr<Engine::Sprite> RasteriseShape(const std::function<bool(float x, float y)>& inside, int size = 128);

enum class Icon { Play, Home, Back, Pause, Brush };
// A white picture on a transparent ground, drawn once and shared.
std::shared_ptr<Engine::Sprite> IconSprite(Icon icon);
// A button that switches to `scene` when tapped, with an icon (no text a child must read).
Engine::UI::Button* AddSceneButton(Engine::RectTransform* parent, Icon icon, const std::string& scene, Engine::Vector2 position,
                                   Engine::Vector2 size, Engine::Color color);
// A sprite over the whole picture, pivot at its centre, `unit` pixels to a world unit (for pictures
// drawn at a camera's zoom, Kit::PixelsPerUnit).
std::shared_ptr<Engine::Sprite> ImageSprite(Engine::Image image, float unit);
// An object showing `sprite` at world position `at`, under `parent` (a root when null).
Engine::SpriteRenderer* AddSpriteObject(Engine::Transform* parent, const std::string& name, Engine::Vector3 at,
                                        std::shared_ptr<Engine::Sprite> sprite, int sortingOrder);
}  // namespace Content::SceneKit
