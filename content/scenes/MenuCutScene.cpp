#include "content/scenes/MenuCutScene.h"

#include <cmath>
#include <memory>

#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "shell/cutscene/CutScene.h"

namespace Content::Scenes {

namespace {
constexpr float PPU = 100;            // texture pixels per world unit
constexpr double INTRO_LENGTH = 7.0;  // seconds; the music is a little longer and fades on its own

// A white shape with soft edges, tinted by the renderer: a disc, a rounded box or a star.
enum class Shape { Disc, Box, Star };
std::shared_ptr<Engine::Sprite> ShapeSprite(Shape shape, int w, int h) {
    Engine::Image img(w, h, Engine::Color32{255, 255, 255, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            float d = 0;  // signed distance-like value, inside below 0
            switch (shape) {
                case Shape::Disc: d = std::sqrt(u * u + v * v) - 1; break;
                case Shape::Box: {
                    float r = 0.25f;
                    float qx = std::max(std::fabs(u) - (1 - r), 0.0f), qy = std::max(std::fabs(v) - (1 - r), 0.0f);
                    d = std::sqrt(qx * qx + qy * qy) - r;
                    break;
                }
                case Shape::Star: {
                    float a = std::atan2(v, u), rad = std::sqrt(u * u + v * v);
                    float edge = 0.62f + 0.38f * std::cos(5 * a);
                    d = rad - edge;
                    break;
                }
            }
            float alpha = std::clamp(0.5f - d * static_cast<float>(std::min(w, h)) * 0.5f, 0.0f, 1.0f);
            img.At(x, y).a = static_cast<uint8_t>(alpha * 255);
        }
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
}

Engine::SpriteRenderer* AddShape(const char* name, const std::shared_ptr<Engine::Sprite>& sprite, Engine::Color color,
                                 Engine::Vector3 position, int order) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

Engine::AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Engine::Keyframe> k;
    for (auto [t, v] : keys) k.push_back({t, v, 0, 0});
    return Engine::AnimationCurve(std::move(k));
}

void Animate(Engine::Timeline::TimelineAsset& timeline, Engine::Timeline::PlayableDirector& director, Engine::Transform* target,
             const char* name, Engine::Timeline::TransformCurves curves, double start) {
    auto track = timeline.CreateTrack<Engine::Timeline::AnimationTrack>(name);
    auto clip = std::make_shared<Engine::Timeline::AnimationPlayableAsset>();
    clip->curves = std::move(curves);
    clip->length = INTRO_LENGTH - start;
    track->CreateClip(clip, {.start = start, .duration = clip->length});
    director.SetBinding(track.get(), target);
}
}  // namespace

void RegisterMenuCutScene() {
    Engine::SceneManager::Register("MenuCutScene", [] {
        auto* camera = SceneKit::MakeCamera(Palette::Sky)->GetComponent<Engine::Camera>();
        camera->orthographicSize = 7.5f;  // starts wide; the zoom brings the stage to the screen's width

        auto disc = ShapeSprite(Shape::Disc, 128, 128);
        auto box = ShapeSprite(Shape::Box, 256, 144);
        auto star = ShapeSprite(Shape::Star, 128, 128);

        // The stage: 16 × 9 world units of light ground with a green hill.
        auto* stage = AddShape("Stage", box, Palette::Cream, {0, 0, 0}, 0);
        stage->transform()->SetLocalScale({16.0f / 2.56f, 9.0f / 1.44f, 1});
        auto* hill = AddShape("Hill", disc, Palette::Green, {0, -7.5f, 0}, 2);
        hill->transform()->SetLocalScale({14, 7, 1});

        auto* sun = AddShape("Sun", disc, Palette::Yellow, {-5, -4, 0}, 1);
        sun->transform()->SetLocalScale({2.2f, 2.2f, 1});
        auto* red = AddShape("Red balloon", disc, Palette::Red, {-2.5f, -6, 0}, 3);
        auto* blue = AddShape("Blue balloon", disc, Palette::Blue, {0.5f, -6, 0}, 3);
        auto* pink = AddShape("Pink balloon", disc, Palette::Pink, {3.5f, -6, 0}, 3);
        auto* twinkle = AddShape("Star", star, Palette::Orange, {5, 2.5f, 0}, 4);
        twinkle->transform()->SetLocalScale({0, 0, 1});

        // The black cover until the intro starts.
        auto* canvas = SceneKit::MakeCanvas("Cover", 10);
        auto* cover = SceneKit::AddPanel(canvas, "FakeFade", {0, 0}, {1920, 1080}, Palette::Black);

        auto* host = Engine::GameObject::Create("CutScene");
        auto* director = host->AddComponent<Engine::Timeline::PlayableDirector>();
        auto timeline = std::make_shared<Engine::Timeline::TimelineAsset>("MenuCutScene");
        timeline->fixedDuration = INTRO_LENGTH;

        using Engine::Timeline::TransformCurves;
        Animate(*timeline, *director, sun->transform(), "Sun",
                TransformCurves{.positionX = Curve({{0, -5}, {4, -4}}),
                                .positionY = Curve({{0, -4}, {4, 2}}),
                                .rotationZ = Curve({{0, 0}, {7, 90}})},
                0);
        Animate(*timeline, *director, red->transform(), "Red",
                TransformCurves{.positionX = Curve({{0, -2.5f}, {2, -3}, {4, -2.2f}}), .positionY = Curve({{0, -6}, {5, 3.5f}})},
                0.5);
        Animate(*timeline, *director, blue->transform(), "Blue",
                TransformCurves{.positionX = Curve({{0, 0.5f}, {2, 1}, {4, 0.2f}}), .positionY = Curve({{0, -6}, {5, 4}})}, 1.2);
        Animate(*timeline, *director, pink->transform(), "Pink",
                TransformCurves{.positionX = Curve({{0, 3.5f}, {2, 3}, {4, 3.8f}}), .positionY = Curve({{0, -6}, {5, 3}})}, 1.9);
        Animate(*timeline, *director, twinkle->transform(), "Star",
                TransformCurves{.scale = Curve({{0, 0}, {0.6f, 1.4f}, {1.2f, 1}}), .rotationZ = Curve({{0, 0}, {3, 360}})}, 3.5);

        auto* cut = host->AddComponent<CutScene>();
        cut->m_TargetScene = Zelq::Scenes::FunGamesMenu;  // the intro opens the games menu
        cut->m_TargetSprite = stage;
        cut->m_MainCamera = camera;
        cut->m_PlayableDirector = director;
        cut->m_FakeFadeScreen = cover;

        // The timeline's end leads on.
        auto signals = timeline->CreateTrack<Engine::Timeline::SignalTrack>("Signals");
        Engine::Ref<CutScene> ref(cut);
        signals->AddMarker(INTRO_LENGTH, [ref] {
            if (ref) ref->NextScene();
        });
        director->playableAsset = timeline;
    });
}

}  // namespace Content::Scenes
