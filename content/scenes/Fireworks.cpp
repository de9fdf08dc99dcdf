/*
 * Builds the night scene: sky, hills with lit houses, and five creators that each own a fuse line,
 * a spark and a flash. The hills and flashes are painted into images while the scene is built,
 * from shape functions that are negative inside and work in pixels, so the camera's size has to be
 * set before they are made. The creators share one pool of burst particles and one set of three
 * flash sprites, and the controller receives the list of creators. Once these are wired together,
 * a hint with a path of four points is switched on.
 */
#include "content/scenes/Fireworks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/NightSky.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FireworkBursts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/raster/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "games/fireworks/Firework.h"
#include "games/fireworks/FireworkCreator.h"
#include "games/fireworks/FireworkParticles.h"
#include "games/fireworks/FireworksController.h"
#include "games/fireworks/FireworksFingerTutorial.h"
#include "games/fireworks/LineRendererController.h"
#include "shell/playkit/finger/FingerManager.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;

constexpr int CREATORS = 5;          // fingers that may draw at once
constexpr float FLASH_WORLD = 3.4f;  // world units across a flash at its full size
constexpr float TAU = 2 * std::numbers::pi_v<float>;
constexpr std::array<Color, 8> FUSE_COLOURS = {Palette::Red,  Palette::Orange, Palette::Yellow, Palette::Lime,
                                               Palette::Teal, Palette::Sky,    Palette::Pink,   Palette::Violet};
// The first four colours match FUSE_COLOURS by index, but the lists part from the fifth on (index
// 4 is Teal there and Sky here), so an index into one does not name the same colour in the other.
constexpr std::array<Color, 8> FLASH_COLOURS = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Lime,
                                                Palette::Sky, Palette::Pink,   Palette::Violet, Palette::Mint};

// A glowing white picture of `shape`: two soft halos under a bright body.
void PaintGlowing(Image& img, const Draw::Shape& shape, float halo) {
    // Painted from faint to bright, since a later layer goes over the earlier ones. The outer halo
    // reaches `halo` pixels beyond the shape and the second 0.45 of that, so the glow thickens
    // towards the body. It is all white, so a tint colours body and glow together.
    Draw::Paint(img, Color{1, 1, 1, 0.12f}, Draw::Grown(shape, halo));
    Draw::Paint(img, Color{1, 1, 1, 0.25f}, Draw::Grown(shape, halo * 0.45f));
    Draw::Paint(img, Palette::White, shape);
}

// Each value has its own case in FlashSprite; a new one needs a case there too, or the shape would
// reach PaintGlowing unset.
enum class Flash { Rays, Rings, Petals };

// A flash, white for tinting, at the pixels it takes on screen at its full size.
std::shared_ptr<Engine::Sprite> FlashSprite(const Engine::Camera& camera, Flash kind) {
    const float unit = Kit::PixelsPerUnit(camera);
    // At 108 pixels a unit, for example, 3.4 units give a side of 367 pixels. The floor of 16
    // keeps a tiny window from producing an empty image.
    const int side = std::max(16, static_cast<int>(FLASH_WORLD * unit));
    Image img(side, side);
    // The 14% margin leaves room for what lies outside r. The long rays end at r, their round caps
    // add 0.028 r and the halo 0.09 r, which makes 1.118 r, or about 0.96 of the half side, so the
    // glow is not cut off at the edge.
    const float r = static_cast<float>(side) / 2 * 0.86f;
    const Vector2 c{static_cast<float>(side) / 2, static_cast<float>(side) / 2};
    const auto along = [c](float angle, float distance) {
        return Vector2{c.x + distance * std::cos(angle), c.y + distance * std::sin(angle)};
    };
    Draw::Shape shape;
    switch (kind) {
        case Flash::Rays:
            shape = [=](float x, float y) {
                float d = Draw::Circle(x, y, c, r * 0.14f);
                for (int k = 0; k < 14; ++k) {
                    const float a = TAU * static_cast<float>(k) / 14;
                    // Even rays reach r and odd ones 0.78 r. Because 14 is even, long and short
                    // keep alternating where the circle closes; an odd number would put two long
                    // rays side by side.
                    d = Draw::Union(d,
                                    Draw::Capsule(x, y, along(a, r * 0.22f), along(a, r * (k % 2 ? 0.78f : 1.0f)), r * 0.028f));
                }
                return d;
            };
            break;
        case Flash::Rings:
            shape = [=](float x, float y) {
                float d = Draw::Circle(x, y, c, r * 0.1f);
                for (int k = 0; k < 18; ++k)
                    d = Draw::Union(d, Draw::Circle(x, y, along(TAU * static_cast<float>(k) / 18, r * 0.9f), r * 0.06f));
                // The half step turns the inner ring by 18 degrees, so its first dot does not lie
                // on the same spoke as the first dot of the outer ring.
                for (int k = 0; k < 10; ++k)
                    d = Draw::Union(d,
                                    Draw::Circle(x, y, along(TAU * (static_cast<float>(k) + 0.5f) / 10, r * 0.52f), r * 0.05f));
                return d;
            };
            break;
        case Flash::Petals:
            shape = [=](float x, float y) {
                float d = Draw::Circle(x, y, c, r * 0.16f);
                for (int k = 0; k < 9; ++k) {
                    const float a = TAU * static_cast<float>(k) / 9;
                    d = Draw::Union(d, Draw::Capsule(x, y, along(a, r * 0.3f), along(a, r * 0.82f), r * 0.075f));
                    // Petals are 40 degrees apart and TAU / 18 is 20, so each small dot falls
                    // midway between two petals.
                    d = Draw::Union(d, Draw::Circle(x, y, along(a + TAU / 18, r * 0.97f), r * 0.035f));
                }
                return d;
            };
            break;
    }
    PaintGlowing(img, shape, r * 0.09f);
    return SceneKit::ImageSprite(std::move(img), unit);
}

// Dark hills along the bottom of the view, with a few little houses whose windows are lit.
void AddHills(const Engine::Camera& camera) {
    const float unit = Kit::PixelsPerUnit(camera);
    const float viewWidth = 2 * camera.orthographicSize * camera.aspect();
    const float worldHeight = 2.6f;
    const int w = std::max(16, static_cast<int>(viewWidth * unit)), h = std::max(16, static_cast<int>(worldHeight * unit));
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Gives the signed height of a pixel above a wavy line: negative in the ground, positive in
    // the air. `base`, `a` and `b` are fractions of the image's height, so the back hill (0.62,
    // 0.12, 0.05) stays between 0.45 and 0.79 of it and the front one between 0.22 and 0.46. The
    // two waves run 1.3 and 3.1 times across the width, which keeps the outline from looking
    // regular.
    const auto hill = [fw, fh](float base, float a, float b, float phase) {
        return [=](float x, float y) {
            const float u = x / fw * TAU;
            return y - fh * (base + a * std::sin(u * 1.3f + phase) + b * std::sin(u * 3.1f + phase * 2));
        };
    };
    // At least 1.5 pixels, so the outline does not fade away on a small window.
    const float line = std::max(1.5f, Draw::OUTLINE * Kit::PixelScale() * 0.6f);
    Draw::PaintOutlined(img, Color{0.14f, 0.12f, 0.3f, 1}, hill(0.62f, 0.12f, 0.05f, 0.4f), line, Color{0.09f, 0.07f, 0.2f, 1});
    const auto front = hill(0.34f, 0.08f, 0.04f, 2.1f);
    const Color ground{0.07f, 0.06f, 0.16f, 1};
    Draw::PaintOutlined(img, ground, front, line, Color{0.04f, 0.03f, 0.1f, 1});
    // Houses stand on the front hill at fixed places across the view.
    for (float at : {0.12f, 0.27f, 0.71f, 0.86f}) {
        const float x = at * fw;
        float top = 0;
        // Climbs the column pixel by pixel until it leaves the front hill, which gives the
        // ground's height under the middle of the house. The bound at fh ends the search even if
        // the hill filled the whole column.
        for (top = 0; top < fh && front(x, top) < 0; top += 1) {}
        // The wall's foot is cy - hh, which is 1% of the image's height below the surface found
        // above, so the house is sunk a little and shows no gap on sloping ground.
        const float hw = fh * 0.08f, hh = fh * 0.07f, cy = top - fh * 0.01f + hh;
        const std::array<Vector2, 3> roof{Vector2{x - hw * 1.25f, cy + hh}, Vector2{x + hw * 1.25f, cy + hh},
                                          Vector2{x, cy + hh + hw}};
        const auto house = [=](float px, float py) {
            // Wall and roof are joined into one shape before painting, so the outline runs round
            // the whole house and not between the two.
            return Draw::Union(Draw::RoundedBox(px, py, x, cy, hw, hh, 2), Draw::Polygon(px, py, roof));
        };
        Draw::PaintOutlined(img, ground, house, line, Color{0.04f, 0.03f, 0.1f, 1});
        for (float dx : {-0.45f, 0.45f})
            Draw::Paint(img, Color{1, 0.85f, 0.42f, 1}, [=](float px, float py) {
                return Draw::RoundedBox(px, py, x + dx * hw, cy + 0.15f * hh, hw * 0.22f, hh * 0.3f, 1);
            });
    }
    auto* go = Engine::GameObject::Create("Hills");
    // The image is placed by its middle, so raising it half its height from the view's lower edge
    // puts its foot on that edge: with a size of 5 the middle is at -5 + 1.3 = -3.7.
    go->transform()->SetPosition({0, -camera.orthographicSize + worldHeight / 2, 0});
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(SceneKit::ImageSprite(std::move(img), unit));
    renderer->sortingOrder = -90;
}

// A fuse line: a thin glowing line in the fuse's colour.
Engine::LineRenderer* AddFuseLine(Engine::Transform* parent) {
    auto* line = Engine::GameObject::Create("Fuse", parent)->AddComponent<Engine::LineRenderer>();
    line->width = 0.11f;
    line->sortingOrder = 50;
    // Made anew for each line, so a colour set on one finger's fuse does not change the others.
    auto material = std::make_shared<Engine::Raster::Material>(nullptr, "Neon");
    material->SetColor("_Color", Palette::Yellow);
    material->SetFloat("_Glow", 1.6f);
    material->SetFloat("_Core", 0.55f);
    line->sharedMaterial = std::move(material);
    return line;
}

// The spark that runs along a fuse: a stream of small hot sparks.
Engine::ParticleSystem* AddSpark(Engine::Transform* parent, const std::shared_ptr<Engine::Sprite>& dot) {
    auto* go = Engine::GameObject::Create("Spark", parent);
    auto* spark = go->AddComponent<Engine::ParticleSystem>();
    // At 70 sparks a second living about 0.35 seconds, some 25 are in flight once the stream is
    // steady, besides the first burst of 8. Order 120 draws them over the fuse at 50 and the flash
    // at 105.
    spark->main = {.burstCount = 8,
                   .rateOverTime = 70,
                   .duration = 3600,  // stopped when the fuse has burnt
                   .startLifetime = 0.35f,
                   .lifetimeSpread = 0.5f,
                   .minSpeed = 0.6f,
                   .maxSpeed = 1.8f,
                   .gravity = {0, -2.5f},
                   .startSize = 0.18f,
                   .endSize = 0.03f,
                   .colors = {Palette::White, Palette::Yellow, Palette::Orange},
                   .sprite = dot,
                   .sortingOrder = 120};
    return spark;
}

void Build() {
    auto* cameraObject = SceneKit::MakeCamera(NIGHT);
    auto* camera = cameraObject->GetComponent<Engine::Camera>();
    // Set before AddHills and FlashSprite, which work out their pixel sizes from this camera.
    camera->orthographicSize = 5;
    AddNightSky();
    AddHills(*camera);

    const auto dot = Templates::SparkSprite();
    auto* particlesObject = Engine::GameObject::Create("Burst Particles");
    auto* particles = particlesObject->AddComponent<Fireworks::FireworkParticles>();
    // Two of each burst, so up to eight can be in the air at once.
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < Templates::FIREWORK_BURSTS; ++i)
            if (auto* burst = Engine::Resources::Instantiate(Templates::FireworkBurstTemplate(i))) {
                // These are live copies, despite the list's name, and they are switched off before
                // they join it. A template that gives no object is skipped, so the list can be
                // shorter than two full sets.
                burst->SetActive(false);
                particles->m_FireworksPrefabs.emplace_back(burst->GetComponent<Engine::ParticleSystem>());
            }

    // Painted once and shared: the five creators hold pointers to the same three sprites instead
    // of painting fifteen.
    const std::vector<std::shared_ptr<Engine::Sprite>> flashes{
        FlashSprite(*camera, Flash::Rays), FlashSprite(*camera, Flash::Rings), FlashSprite(*camera, Flash::Petals)};
    auto* controller = Engine::GameObject::Create("Fireworks")->AddComponent<Fireworks::FireworksController>();
    for (int i = 0; i < CREATORS; ++i) {
        auto* go = Engine::GameObject::Create("Firework Creator " + std::to_string(i));
        auto* creator = go->AddComponent<Fireworks::FireworkCreator>();
        // Numbers the creators from 0 to CREATORS - 1, so no two of them have the same touch
        // index.
        creator->TouchIndex = i;
        creator->m_Camera = camera;
        auto* line = go->AddComponent<Fireworks::LineRendererController>();
        line->m_LineRenderer = AddFuseLine(go->transform());
        line->m_Colors.assign(FUSE_COLOURS.begin(), FUSE_COLOURS.end());
        creator->m_LineRendererController = line;
        creator->m_TrailParticle = AddSpark(go->transform(), dot);
        auto* flashObject = Engine::GameObject::Create("Flash", go->transform());
        auto* flash = flashObject->AddComponent<Fireworks::Firework>();
        auto* look = flashObject->AddComponent<Engine::SpriteRenderer>();
        look->sortingOrder = 105;
        flash->m_SpriteRenderer = look;
        flash->m_Sprites = flashes;
        flash->m_Colors.assign(FLASH_COLOURS.begin(), FLASH_COLOURS.end());
        flash->m_Angle = 25;
        // Switched off after its parts are set, so no flash stands in the sky when the scene
        // opens.
        flashObject->SetActive(false);
        creator->m_Firework = flash;
        // The same pool goes to each creator, so fingers that draw together take their bursts from
        // one set of copies.
        creator->m_FireworkParticles = particles;
        controller->m_FireworkCreators.emplace_back(creator);
    }

    // The hint draws a fuse rising from the hills until the first firework goes up.
    FingerManager::Init();
    auto* hint = Engine::GameObject::Create("Hint")->AddComponent<Fireworks::FireworksFingerTutorial>();
    for (Vector2 p : {Vector2{-3.5f, -2.8f}, Vector2{-2.2f, -0.8f}, Vector2{-0.6f, 0.6f}, Vector2{1.4f, 1.8f}}) {
        // Children of the hint, added in the order of the path, so they go away together with it.
        auto* point = Engine::GameObject::Create("Hint Point", hint->transform());
        point->transform()->SetPosition({p.x, p.y, 0});
        hint->m_Path.emplace_back(point->transform());
    }
    hint->m_Speed = 3;
    // Comes after the path and the speed are filled in, so the hint does not start with an empty
    // path.
    hint->EnableTutorial();

    // A way back to the games and a pause for the grown-ups (opened by Escape too).
    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Orange);
}

}  // namespace

// Build is handed over without being called, so registering the scene paints nothing.
void RegisterFireworks() { Engine::SceneManager::Register("Fireworks", Build); }

}  // namespace Content::Scenes
