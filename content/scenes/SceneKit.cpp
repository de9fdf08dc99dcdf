/*
 * Builds the shared pieces of a scene: an orthographic main camera, a canvas that scales with the
 * window, images, labels, scene buttons and world sprites. The builders stack on each other: the
 * world camera is a fitting camera with fixed extents, a panel is an image without a sprite, and a
 * scene button is a panel with an icon inside it. An icon goes from a geometric test through the
 * rasteriser to a sprite, which a map then keeps for later calls. That map is the one piece of
 * changing state here.
 */
#include "content/scenes/SceneKit.h"

#include "audio/game/ButtonClickSound.h"
#include "content/Palette.h"
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/image/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/scenes/SceneComponents.h"

namespace Content::SceneKit {

Engine::GameObject* MakeCamera(Engine::Color background) {
    auto* go = Engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // Ten units back, so sprites at z = 0 stand in front of the camera and not in its own plane.
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->backgroundColor = background;
    return go;
}

// Dividing by 200 halves the reference size and turns pixels into units in one step, at 100 pixels
// a unit: 1920 gives 9.6 either side, 1080 gives 5.4 above and below.
Engine::Camera* MakeWorldCamera(Engine::Color background) {
    return MakeFittingCamera(background, REFERENCE.x / 200, REFERENCE.y / 200);
}

Engine::Camera* MakeFittingCamera(Engine::Color background, float halfWidth, float halfHeight) {
    auto* camera = MakeCamera(background)->GetComponent<Engine::Camera>();
    // Both sizes are held at 1 or more, so a window without an area cannot cause a division by
    // zero.
    const float aspect =
        static_cast<float>(std::max(1, Engine::Screen::width())) / static_cast<float>(std::max(1, Engine::Screen::height()));
    // The orthographic size is half the visible height, so the width wanted is turned into a
    // height by the aspect. With 8.6 and 5, a 16:9 window needs 4.84 for the width and 5 stands; a
    // 4:3 window needs 6.45 and shows more above and below. It is worked out once, from the
    // window's size at this call.
    camera->orthographicSize = std::max(halfHeight, halfWidth / aspect);
    return camera;
}

Engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* rect = Zelq::CanvasConstructor::CreateCanvas(name, Engine::UI::RenderMode::ScreenSpaceOverlay, sortingOrder);
    if (auto* scaler = rect->gameObject()->GetComponent<Engine::UI::CanvasScaler>()) {
        scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // With the match at 1 the canvas is 1080 units tall in any window and its width varies:
        // 1920 at 16:9, but 1440 at 4:3, where anything more than 720 from the centre falls
        // outside.
        scaler->referenceResolution = REFERENCE;
        scaler->matchWidthOrHeight = 1.0f;  // landscape: follow the height
    }
    // Buttons on the canvas get their taps through the event system, so a scene needs one before
    // they can work.
    Zelq::CanvasConstructor::CreateEventSystemIfNotExist();
    return rect;
}

Engine::UI::Image* AddImage(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                            Engine::Vector2 size, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                            bool raycastTarget) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->SetAnchoredPosition(position);
    go->rectTransform()->SetSizeDelta(size);
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->raycastTarget = raycastTarget;
    return image;
}

// Leaves the raycast flag at its default of true, so the panel takes taps over its whole
// rectangle; AddSceneButton builds on that.
Engine::GameObject* AddPanel(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color) {
    return AddImage(parent, name, position, size, nullptr, color)->gameObject();
}

Engine::GameObject* AddLabel(Engine::RectTransform* parent, const std::string& text, Engine::Vector2 position,
                             Engine::Vector2 size, int fontSize, Engine::Color color) {
    auto* go = Engine::GameObject::CreateUI("Label", parent);
    auto* rt = go->rectTransform();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    auto* t = go->AddComponent<Engine::UI::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = Engine::UI::TextAnchor::MiddleCenter;
    // Long text shrinks to stay in its box; the maximum below keeps short text from growing past
    // `fontSize`.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = fontSize;
    t->SetColor(color);
    // A label lets taps through to whatever it lies on.
    t->raycastTarget = false;
    return go;
}

namespace {
// Inside test of each icon on a unit square (x, y in 0..1, y up).
bool Inside(Icon icon, float x, float y) {
    switch (icon) {
        case Icon::Play:  // a triangle pointing right
            // 0.55 is the triangle's length, so its half height falls from 0.3 at the flat left
            // side to 0 at the tip, x = 0.8.
            return x >= 0.25f && x <= 0.8f && std::fabs(y - 0.5f) <= 0.3f * (0.8f - x) / 0.55f;
        case Icon::Back:  // a triangle pointing left
            return x >= 0.2f && x <= 0.75f && std::fabs(y - 0.5f) <= 0.3f * (x - 0.2f) / 0.55f;
        case Icon::Brush: {                                      // a slanted handle with a round tip
            // A turn by 45 degrees (0.7071 is 1/√2). The round tip's centre lies at u = 0.47 and
            // reaches to 0.63, past the handle's start at 0.55, so the two parts join.
            float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;  // along and across the diagonal
            bool handle = u >= 0.55f && u <= 1.2f && std::fabs(v) <= 0.06f;
            float dx = x - 0.33f, dy = y - 0.33f;
            bool tip = dx * dx + dy * dy <= 0.16f * 0.16f;
            return handle || tip;
        }
        case Icon::Pause:  // two upright bars
            return y >= 0.2f && y <= 0.8f && ((x >= 0.28f && x <= 0.43f) || (x >= 0.57f && x <= 0.72f));
        case Icon::Home: {  // a roof over a square with a door
            // The roof narrows from a half width of 0.35 at y = 0.5 to a point at 0.85. The body
            // runs up to 0.52, so no gap shows between them.
            bool roof = y >= 0.5f && y <= 0.85f && std::fabs(x - 0.5f) <= 0.35f * (0.85f - y) / 0.35f;
            bool body = x >= 0.28f && x <= 0.72f && y >= 0.15f && y < 0.52f;
            bool door = x >= 0.44f && x <= 0.56f && y >= 0.15f && y <= 0.34f;
            return (roof || body) && !door;
        }
    }
    return false;
}
}  // namespace

std::shared_ptr<Engine::Sprite> RasteriseShape(const std::function<bool(float x, float y)>& inside, int size) {
    constexpr int SS = 4;
    const int N = size;
    Engine::Image img(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int hits = 0;
            // Samples sit at the centres of a 4×4 grid inside the pixel, so the share of hits
            // becomes its alpha: 8 of 16 gives 127, 16 gives 255. The colour stays white even
            // where alpha is 0, which keeps dark fringes out of filtered edges.
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx)
                    hits += inside((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SS) / static_cast<float>(N),
                                   (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SS) / static_cast<float>(N));
            img.At(x, y) = {255, 255, 255, static_cast<uint8_t>(hits * 255 / (SS * SS))};
        }
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
}

// The first request for an icon draws it at the rasteriser's default size; later ones get the same
// sprite object.
std::shared_ptr<Engine::Sprite> IconSprite(Icon icon) {
    // Cleared with the engine's state, before the texture registry goes at exit.
    static Engine::ClassWide<std::map<Icon, std::shared_ptr<Engine::Sprite>>> cache;
    if (auto it = cache->find(icon); it != cache->end()) return it->second;
    auto sprite = RasteriseShape([icon](float x, float y) { return Inside(icon, x, y); });
    (*cache)[icon] = sprite;
    return sprite;
}

Engine::UI::Button* AddSceneButton(Engine::RectTransform* parent, Icon icon, const std::string& scene, Engine::Vector2 position,
                                   Engine::Vector2 size, Engine::Color color) {
    auto* go = AddPanel(parent, "Button " + scene, position, size, color);
    auto* button = go->AddComponent<Engine::UI::Button>();
    go->AddComponent<Zelq::SceneManagement::GoToSceneButton>()->safeTarget = scene;
    go->AddComponent<Zelq::ButtonClickSound>();
    // The icon is a square of 0.8 of the shorter side: a 200 by 120 button gets a 96 unit icon.
    float side = std::min(size.x, size.y) * 0.8f;
    auto* picture = Engine::GameObject::CreateUI("Icon", go->rectTransform());
    picture->rectTransform()->SetSizeDelta({side, side});
    auto* image = picture->AddComponent<Engine::UI::Image>();
    image->SetSprite(IconSprite(icon));
    // Taps on the icon go through to the panel beneath, which carries the button.
    image->raycastTarget = false;
    return button;
}

std::shared_ptr<Engine::Sprite> ImageSprite(Engine::Image image, float unit) {
    // Read before the image is moved away below. A picture 300 pixels wide at a `unit` of 100
    // comes out 3 world units wide.
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(image)), {0, 0, w, h}, {0.5f, 0.5f}, unit);
}

Engine::SpriteRenderer* AddSpriteObject(Engine::Transform* parent, const std::string& name, Engine::Vector3 at,
                                        std::shared_ptr<Engine::Sprite> sprite, int sortingOrder) {
    auto* go = Engine::GameObject::Create(name, parent);
    // Set in world space after parenting, so the parent's own position is not added to `at`.
    go->transform()->SetPosition(at);
    auto* look = go->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(std::move(sprite));
    look->sortingOrder = sortingOrder;
    return look;
}

}  // namespace Content::SceneKit
