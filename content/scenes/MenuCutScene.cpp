// The intro cut scene before the games menu: on a meadow the sun comes up, the bear cub and the
// bunny pop up from behind the hill, the bear waves, the bunny hops, balloons float up and a star
// twinkles; then it leads on to the games menu.
#include "content/scenes/MenuCutScene.h"

#include <algorithm>
#include <memory>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/ui/Image.h"
#include "shell/camera/CameraFitSprite.h"
#include "shell/cutscene/CutScene.h"

namespace Content::Scenes {

namespace {
constexpr double INTRO_LENGTH = 7.0;        // seconds; the music is a little longer and fades on its own
constexpr float STAGE_W = 16, STAGE_H = 9;  // world units the camera fits across
constexpr float FEET_Y = -3.0f;             // where the friends stand, behind the hill's top
constexpr float BEAR_X = -2.5f, BUNNY_X = 2.6f;

Engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Engine::Sprite> sprite, Engine::Vector3 position,
                                  int order, Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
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

// The hill the friends pop up from behind: a grassy mound across the stage's foot.
std::shared_ptr<Engine::Sprite> FrontHill(const Engine::Camera& cam, float width, float height) {
    const float ppu = Kit::PixelsPerUnit(cam);
    const int w = std::max(8, static_cast<int>(width * ppu)), h = std::max(8, static_cast<int>(height * ppu));
    Engine::Image img(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h), s = Kit::PixelScale();
    auto mound = [=](float x, float y) { return Draw::Ellipse(x, y, {W / 2, 0}, {W * 0.42f, H - 6 * s}); };
    Draw::PaintShaded(img, Palette::Grass, mound, {.outline = Draw::OUTLINE * s, .shade = 0.12f, .halfSize = {W * 0.42f, H}});
    return Kit::InWorld(Draw::ToSprite(std::move(img)), cam);
}

void Build() {
    auto* camera = SceneKit::MakeCamera(Palette::SkyTop)->GetComponent<Engine::Camera>();
    // The camera starts where the cut scene's fit brings it, so the art is drawn at its size.
    const float aspect =
        static_cast<float>(std::max(1, Engine::Screen::width())) / static_cast<float>(std::max(1, Engine::Screen::height()));
    camera->orthographicSize = PlayIC::CameraFitSprite::GetTargetOrthoSize(STAGE_W / 2, STAGE_H / 2, aspect,
                                                                           PlayIC::CameraFitSprite::FitType::Horizontal);
    Kit::AddBackground(
        camera, {.clouds = 3, .sun = false, .seed = 9, .props = {{"scenery/Tree", -800, 320}, {"scenery/House", 760, 300}}});

    // The stage the camera fits: an empty picture 16 × 9 units.
    auto* stage = AddSprite("Stage", Engine::Sprite::Create(Engine::Texture2D::Create(16, 9), {0, 0, 16, 9}, {0.5f, 0.5f}, 1.0f),
                            {0, 0, 0}, -2000);

    const float k = Kit::UnitsForWorld(*camera, 1);  // canvas units per world unit
    auto art = [&](const char* name, float widthUnits, float heightUnits, float scale = 1) {
        return Kit::InWorld(Kit::Art(name, {widthUnits * k * scale, heightUnits * k * scale}), *camera, scale);
    };
    auto* sun = AddSprite("Sun", Kit::InWorld(Kit::SunSprite(2.3f * k), *camera), {-5.6f, -2, 0}, -900);

    const Engine::Color balloonColours[] = {Palette::Red, Palette::Blue, Palette::Yellow};
    const float balloonX[] = {-4.4f, 0.2f, 4.6f};
    std::vector<Engine::Transform*> balloons;
    for (int i = 0; i < 3; ++i)
        balloons.push_back(
            AddSprite("Balloon", Kit::InWorld(Kit::BalloonSprite(2.2f * k, balloonColours[i]), *camera), {balloonX[i], -7, 0}, 1)
                ->transform());

    // The friends are 3.2 units tall; their feet sit behind the hill.
    auto* bear = AddSprite("Bear", art("characters/Bear", 2.6f, 3.2f), {BEAR_X, -7, 0}, 3);
    const float bearH = bear->sprite()->rect().height / bear->sprite()->pixelsPerUnit();
    // The waving arm turns about its shoulder, at the lower left of its picture.
    auto armSprite = art("characters/BearArm", 0.8f, 1.15f);
    armSprite = Engine::Sprite::Create(armSprite->texture(), armSprite->rect(), {0.2f, 0.1f}, armSprite->pixelsPerUnit());
    // Behind the body, so its shoulder end tucks in.
    auto* arm = AddSprite("Bear arm", armSprite, {bearH * 0.2f, -bearH * 0.05f, 0}, 2, bear->transform());
    auto* bunny = AddSprite("Bunny", art("characters/Bunny", 2.2f, 3.4f), {BUNNY_X, -7, 0}, 3);
    const float bunnyH = bunny->sprite()->rect().height / bunny->sprite()->pixelsPerUnit();
    AddSprite("Hill", FrontHill(*camera, STAGE_W * 1.15f, 2.2f), {0, -STAGE_H / 2 - 0.3f + 1.1f, 0}, 5);

    auto* twinkle = AddSprite("Star", art("objects/Star", 1.2f, 1.2f, 1.4f), {5.2f, 2.4f, 0}, 6);
    twinkle->transform()->SetLocalScale({0, 0, 1});

    // The black cover until the intro starts.
    auto* canvas = Kit::MakeCanvas("Cover", 10);
    auto* cover = SceneKit::AddImage(canvas, "FakeFade", {0, 0}, {0, 0}, nullptr, Palette::Black, false);
    cover->rectTransform()->Stretch();

    auto* host = Engine::GameObject::Create("CutScene");
    auto* director = host->AddComponent<Engine::Timeline::PlayableDirector>();
    auto timeline = std::make_shared<Engine::Timeline::TimelineAsset>("MenuCutScene");
    timeline->fixedDuration = INTRO_LENGTH;

    using Engine::Timeline::TransformCurves;
    Animate(*timeline, *director, sun->transform(), "Sun",
            TransformCurves{.positionX = Curve({{0, -5.6f}, {2.5f, -5.2f}}),
                            .positionY = Curve({{0, -2.5f}, {2.5f, 2.6f}}),
                            .rotationZ = Curve({{0, 0}, {7, 40}})},
            0);
    const float bearY = FEET_Y + bearH / 2, bunnyY = FEET_Y + bunnyH / 2;
    Animate(*timeline, *director, bear->transform(), "Bear",
            TransformCurves{.positionY = Curve({{0, -7}, {0.7f, bearY + 0.35f}, {0.95f, bearY}})}, 0.6);
    Animate(*timeline, *director, bunny->transform(), "Bunny",
            TransformCurves{.positionY = Curve({{0, -7},
                                                {0.7f, bunnyY + 0.35f},
                                                {0.95f, bunnyY},
                                                {2.0f, bunnyY},
                                                {2.3f, bunnyY + 0.7f},
                                                {2.6f, bunnyY},
                                                {2.9f, bunnyY + 0.7f},
                                                {3.2f, bunnyY}})},
            1.1);
    Animate(*timeline, *director, arm->transform(), "Wave",
            TransformCurves{.rotationZ = Curve({{0, 0}, {0.3f, -28}, {0.6f, 8}, {0.9f, -28}, {1.2f, 8}, {1.5f, -28}, {1.8f, 0}})},
            1.9);
    const float rise[] = {1.4f, 2.0f, 2.6f};
    for (int i = 0; i < 3; ++i)
        Animate(*timeline, *director, balloons[static_cast<size_t>(i)], "Balloon",
                TransformCurves{.positionX = Curve({{0, balloonX[i]}, {2, balloonX[i] - 0.4f}, {4, balloonX[i] + 0.3f}}),
                                .positionY = Curve({{0, -7}, {4.2f, 6.5f}})},
                rise[i]);
    Animate(*timeline, *director, twinkle->transform(), "Star",
            TransformCurves{.scale = Curve({{0, 0}, {0.5f, 1.4f}, {1.0f, 1}}), .rotationZ = Curve({{0, 0}, {3, 360}})}, 3.4);

    auto* cut = host->AddComponent<CutScene>();
    cut->m_TargetScene = Zelq::Scenes::FunGamesMenu;  // the intro opens the games menu
    cut->m_TargetSprite = stage;
    cut->m_MainCamera = camera;
    cut->m_PlayableDirector = director;
    cut->m_FakeFadeScreen = cover->gameObject();

    // The timeline's end leads on.
    auto signals = timeline->CreateTrack<Engine::Timeline::SignalTrack>("Signals");
    Engine::Ref<CutScene> ref(cut);
    signals->AddMarker(INTRO_LENGTH, [ref] {
        if (ref) ref->NextScene();
    });
    director->playableAsset = timeline;
}
}  // namespace

void RegisterMenuCutScene() { Engine::SceneManager::Register("MenuCutScene", Build); }

}  // namespace Content::Scenes
