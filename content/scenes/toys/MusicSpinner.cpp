/*
 * Builds the pinwheel scene in code: it draws the sails, stick and hubs once and shares those
 * pictures between the spinners of three places. Build makes the camera, then the art sized to it,
 * then the controller with its tunes, the places with their spinners, and one dancer common to
 * them. A touch goes from a spinner's collider through its mouse events to Click. The dancer's
 * animator is given to the controller, and a single flag on it switches between idling and
 * dancing. Layout is written in design-area units and divided by 100 to reach world units.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/toys/MusicToys.h"
#include "content/templates/FireworkBursts.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "music/spinner/DancerMoves.h"
#include "music/spinner/MusicSpinner.h"
#include "music/spinner/MusicSpinnerGameController.h"
#include "shell/playcomponents/MouseEvents.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;
using MusicSpinnerGame::SpinnerBladeColor;

// The clips are numbered from 1 to this value in their file names.
constexpr int TUNES = 6;
// Every spinner is built with this many blades. Their sorting orders count up from 20, so a much
// larger number would run into the hub's order of 40.
constexpr int MAX_BLADES = 6;
constexpr float BLADE_LENGTH = 1.5f;  // world units from the hub to a blade's tip
constexpr float STICK_LENGTH = 4;     // world units of the stick's picture, stretched to the ground
constexpr float TAU = 2 * std::numbers::pi_v<float>;

// Turns a finished image into a sprite in which unit pixels make one world unit. The pivot is a
// fraction of the picture, its centre by default.
std::shared_ptr<Engine::Sprite> ToWorld(Image img, float unit, Vector2 pivot = {0.5f, 0.5f}) {
    // The size has to be read before the image is moved into the texture on the next line.
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)), {0, 0, w, h}, pivot, unit);
}

struct Art {
    std::shared_ptr<Engine::Sprite> blade, fold, stick;
    // Alternative middles for the pinwheel: a round button, a flower and a star.
    std::vector<std::shared_ptr<Engine::Sprite>> hubs;
};

// White pictures, tinted by their renderers. A blade points up from the hub at the picture's
// centre, so turning the blade's object fans it out.
Art MakeArt(const Engine::Camera& camera) {
    const float unit = Kit::PixelsPerUnit(camera);
    const float line = std::max(1.5f, Draw::OUTLINE * Kit::PixelScale());
    // The picture is centred on the hub, so it must reach a blade's length in both directions,
    // plus 0.1 units for the outline. At 100 pixels per unit the side is 320, the centre 160 and
    // len 150.
    const int side = std::max(16, static_cast<int>(2 * (BLADE_LENGTH + 0.1f) * unit));
    const float s = static_cast<float>(side), c = s / 2, len = BLADE_LENGTH * unit;
    Art art;
    // A pinwheel sail: a curved triangle from the hub to the tip, its outer edge bowed.
    const std::array<Vector2, 4> sail{Vector2{c, c}, Vector2{c + len * 0.08f, c + len * 0.2f},
                                      Vector2{c + len * 0.55f, c + len * 0.98f}, Vector2{c - len * 0.38f, c + len * 0.86f}};
    const auto sailShape = [sail](float x, float y) { return Draw::Polygon(x, y, sail); };
    {
        Image img(side, side);
        Draw::PaintShaded(img, Palette::White, sailShape,
                          {.outline = line, .shade = 0.12f, .halfSize = {len * 0.3f, len * 0.45f}});
        art.blade = ToWorld(std::move(img), unit);
    }
    {
        Image img(side, side);
        // The fold lies along the sail's right-hand side. It is a separate picture so that its
        // renderer can give it a second colour.
        const std::array<Vector2, 3> fold{Vector2{c, c + len * 0.05f}, Vector2{c + len * 0.5f, c + len * 0.94f},
                                          Vector2{c - len * 0.02f, c + len * 0.7f}};
        Draw::PaintOutlined(
            img, Palette::White, [fold](float x, float y) { return Draw::Polygon(x, y, fold); }, line * 0.6f);
        art.fold = ToWorld(std::move(img), unit);
    }
    {
        // The image is three times as wide as the stick, which leaves room for the outline at its
        // sides.
        const float stickLen = STICK_LENGTH * unit, w = 0.16f * unit;
        Image img(static_cast<int>(w * 3), static_cast<int>(stickLen));
        const float fw = static_cast<float>(img.width), fh = static_cast<float>(img.height);
        Draw::PaintShaded(img, Palette::White,
                          [=](float x, float y) { return Draw::RoundedBox(x, y, fw / 2, fh / 2, w / 2, fh / 2 - line, w / 2); },
                          {.outline = line * 0.8f, .halfSize = {w / 2, fh / 2}});
        // The pivot is at the top centre, so the stick hangs from the hub and stretching it in y
        // moves only the lower end.
        art.stick = ToWorld(std::move(img), unit, {0.5f, 1});
    }
    const int hubSide = std::max(8, static_cast<int>(0.7f * unit));
    // Taking off one line width keeps the outline inside the picture.
    const float hc = static_cast<float>(hubSide) / 2, hr = hc - line;
    const std::array<Draw::Shape, 3> hubs{
        [=](float x, float y) {
            return Draw::Circle(x, y, {hc, hc}, hr * 0.8f);
        },
        [=](float x, float y) {
            float d = Draw::Circle(x, y, {hc, hc}, hr * 0.45f);
            for (int k = 0; k < 5; ++k) {
                // The added quarter turn puts the first petal straight up; the rest follow every
                // 72 degrees.
                const float a = TAU * static_cast<float>(k) / 5 + TAU / 4;
                // A petal reaches 0.5hr + 0.38hr = 0.88hr from the centre, so the flower stays
                // within the picture. The middle disc of 0.45hr closes the gap between the petals.
                d = Draw::Union(d, Draw::Circle(x, y, {hc + hr * 0.5f * std::cos(a), hc + hr * 0.5f * std::sin(a)}, hr * 0.38f));
            }
            return d;
        },
        [=](float x, float y) {
            std::array<Vector2, 10> star{};
            for (int k = 0; k < 10; ++k) {
                const float a = TAU * static_cast<float>(k) / 10 + TAU / 4;
                // Even corners are the points and odd ones the notches between them. Corner 0 is a
                // point at 90 degrees, corner 1 a notch at 126 degrees.
                const float r = k % 2 ? hr * 0.45f : hr;
                star[static_cast<size_t>(k)] = {hc + r * std::cos(a), hc + r * std::sin(a)};
            }
            return Draw::Polygon(x, y, star);
        }};
    for (const auto& hub : hubs) {
        Image img(hubSide, hubSide);
        Draw::PaintShaded(img, Palette::White, hub, {.outline = line * 0.8f, .halfSize = {hr, hr}});
        art.hubs.push_back(ToWorld(std::move(img), unit));
    }
    return art;
}

// Pairs of a colour and a lighter tint of it. There are eight pairs for six blades, so one
// pinwheel can go without repeating a colour.
std::vector<SpinnerBladeColor> BladeColours() {
    return {{Palette::Red, Draw::Lighter(Palette::Red, 0.35f)},       {Palette::Orange, Draw::Lighter(Palette::Orange, 0.35f)},
            {Palette::Yellow, Draw::Lighter(Palette::Yellow, 0.45f)}, {Palette::Green, Draw::Lighter(Palette::Green, 0.4f)},
            {Palette::Sky, Draw::Lighter(Palette::Sky, 0.4f)},        {Palette::Violet, Draw::Lighter(Palette::Violet, 0.4f)},
            {Palette::Pink, Draw::Lighter(Palette::Pink, 0.4f)},      {Palette::Teal, Draw::Lighter(Palette::Teal, 0.4f)}};
}

// A pinwheel with its hub at `at` (world units) on a stick down into the ground at `ground`.
MusicSpinnerGame::MusicSpinner* AddSpinner(Engine::Transform* parent, const Art& art, Vector2 at, float ground, int index) {
    auto* go = Engine::GameObject::Create("Spinner " + std::to_string(index), parent);
    // The object stands at the hub, so the stick, blades and collider need no offsets of their
    // own.
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* spinner = go->AddComponent<MusicSpinnerGame::MusicSpinner>();
    auto* stick = Engine::GameObject::Create("Stick", go->transform())->AddComponent<Engine::SpriteRenderer>();
    stick->SetSprite(art.stick);
    // Orders from back to front are stick 10, blades 20 to 25, hub 40, sparkles 60 and dancer 80.
    stick->sortingOrder = 10;
    // The extra 0.35 sinks the stick's foot into the ground. With the hub at 0.6 and the ground at
    // -3.4, the scale is (4 + 0.35) / 4 = 1.09. The lower limit of 0.2 keeps the stick from
    // vanishing or flipping over when the hub is close to the ground or below it.
    stick->transform()->SetLocalScale({1, std::max(0.2f, (at.y - ground + 0.35f) / STICK_LENGTH), 1});
    spinner->m_Decor = stick;
    spinner->m_DecorColors = {Palette::Yellow, Palette::Pink, Palette::Sky, Palette::Lime, Palette::Orange, Palette::Lavender};
    // The blades have a parent of their own, so they can turn together while the stick, hub and
    // touch area stay still.
    auto* root = Engine::GameObject::Create("Blades", go->transform());
    spinner->m_RootBlades = root->transform();
    // The blades are created on top of one another at the hub; no angle is set here.
    for (int i = 0; i < MAX_BLADES; ++i) {
        auto* bladeObject = Engine::GameObject::Create("Blade " + std::to_string(i), root->transform());
        auto* blade = bladeObject->AddComponent<MusicSpinnerGame::SpinnerBlade>();
        auto* main = bladeObject->AddComponent<Engine::SpriteRenderer>();
        main->SetSprite(art.blade);
        main->sortingOrder = 20 + i;
        auto* fold = Engine::GameObject::Create("Fold", bladeObject->transform())->AddComponent<Engine::SpriteRenderer>();
        fold->SetSprite(art.fold);
        // Sharing the sail's order lets the next blade, one order higher, cover both the sail and
        // its fold.
        fold->sortingOrder = 20 + i;
        blade->m_MainSprite = main;
        blade->m_SecondSprite = fold;
        auto* sparkObject = Engine::GameObject::Create("Sparkles", bladeObject->transform());
        // The position is in the blade's own space, near its outer edge, so the sparkles travel
        // round with the blade.
        sparkObject->transform()->SetLocalPosition({BLADE_LENGTH * 0.15f, BLADE_LENGTH * 0.95f, 0});
        auto* sparks = sparkObject->AddComponent<Engine::ParticleSystem>();
        sparks->main = {.burstCount = 2,
                        .rateOverTime = 10,
                        .duration = 3600,  // stopped when the spinner stops
                        .startLifetime = 0.6f,
                        .minSpeed = 0.4f,
                        .maxSpeed = 1.2f,
                        .gravity = {0, -1},
                        .startSize = 0.22f,
                        .endSize = 0.04f,
                        .colors = {Palette::White, Palette::Yellow},
                        .sprite = Templates::SparkSprite(),
                        .sortingOrder = 60};
        blade->m_Particle = sparks;
        spinner->m_Blades.emplace_back(blade);
    }
    auto* hub = Engine::GameObject::Create("Hub", go->transform())->AddComponent<Engine::SpriteRenderer>();
    hub->sortingOrder = 40;
    spinner->m_Point = hub;
    spinner->m_PointSpriteVariants = art.hubs;
    spinner->m_BladeColors = BladeColours();
    // Each spinner has its own source, so one spinner's tune does not have to cut off another's.
    spinner->m_AudioSource = go->AddComponent<Engine::AudioSource>();
    // The touch area is a circle as wide as the blades reach, so a press between two blades counts
    // as well.
    go->AddComponent<Engine::CircleCollider2D>()->radius = BLADE_LENGTH;
    // A finger down on the pinwheel sets it turning.
    auto* pointer = go->AddComponent<MouseEvents>();
    // The Ref is checked on every press, so a press after the spinner is gone does nothing.
    const Engine::Ref<MusicSpinnerGame::MusicSpinner> self = spinner;
    pointer->OnMouseDownEvent.AddListener([self] {
        if (auto* s = self.Get()) s->Click();
    });
    return spinner;
}

// The controller is made on the first call and shared afterwards, including when the scene is
// built again, so it should not be changed for a single dancer.
std::shared_ptr<Engine::AnimatorController> DancerController() {
    static const auto controller = [] {
        using Engine::ConditionMode;
        auto c = std::make_shared<Engine::AnimatorController>("Dancer");
        // The parameter's name comes from the game controller's own constant, so the flag set by
        // the game and the one tested here cannot drift apart.
        c->AddParameter(
            {.name = MusicSpinnerGame::MusicSpinnerGameController::DANCE, .type = Engine::AnimatorParameterType::Bool});
        c->AddState({.name = "Idle"});
        // This name is shared with DancerMoves in the same way.
        c->AddState({.name = MusicSpinnerGame::DancerMoves::DANCE_STATE});
        const std::string dance = MusicSpinnerGame::DancerMoves::DANCE_STATE,
                          flag = MusicSpinnerGame::MusicSpinnerGameController::DANCE;
        // The two transitions test the same flag in opposite senses, so the state follows the
        // flag: on leads to dancing, off back to idle.
        c->AddTransition({.from = "Idle", .to = dance, .conditions = {{ConditionMode::If, flag}}});
        c->AddTransition({.from = dance, .to = "Idle", .conditions = {{ConditionMode::IfNot, flag}}});
        return c;
    }();
    return controller;
}

// One location: its background, its music and where its pinwheels stand.
struct Place {
    Kit::Scenery scenery;
    std::vector<Vector2> spinners;  // canvas units of the design area: where each hub is
    const char* music;
};

// Built on the first call and kept until exit, so references into it stay valid. The number of
// spinners may differ between places.
const std::array<Place, 3>& Places() {
    static const std::array<Place, 3> places{{
        {{.clouds = 3, .seed = 71, .props = {{"scenery/House", 780, 260}}},
         {{-620, 60}, {-220, 180}, {420, 120}},
         "MatchTwo Birds"},
        {{.ground = Kit::Ground::Beach, .clouds = 2, .sun = false, .seed = 82}, {{-520, 140}, {480, 160}}, "MatchTwo Sea"},
        {{.clouds = 2, .sun = false, .seed = 93, .props = {{"scenery/Tree", -820, 300}, {"scenery/Tree", 820, 300}}},
         {{-600, 40}, {-300, 220}, {320, 220}, {620, 40}},
         "MatchTwo Orchard"},
    }};
    return places;
}

void Build() {
    auto* camera = SceneKit::MakeWorldCamera(Palette::SkyTop);
    const Art art = MakeArt(*camera);
    // A hub listed at {-620, 60} stands at (-6.2, 0.6) in the world.
    constexpr float PER_UNIT = 100;  // design-area units to a world unit

    auto* controller =
        Engine::GameObject::Create("Music Spinner Game")->AddComponent<MusicSpinnerGame::MusicSpinnerGameController>();
    // A tune that does not load is skipped, so the controller may get fewer than six.
    for (int i = 1; i <= TUNES; ++i)
        if (auto clip = Engine::AudioClip::Load("Sounds/NonLanguage/Spinner Tune " + std::to_string(i)))
            controller->m_SoundsForSpinner.push_back(std::move(clip));

    int index = 0;
    for (const Place& place : Places()) {
        auto* go = Engine::GameObject::Create("Location " + std::to_string(++index));
        auto* location = go->AddComponent<MusicSpinnerGame::GameLocation>();
        location->Sound = place.music;
        // The background becomes a child of the location, so switching the location switches its
        // scenery too.
        Kit::AddBackground(camera, place.scenery)->transform()->SetParent(go->transform());
        int n = 0;
        // The ground is measured at the spinner's own x, so on uneven ground the sticks differ in
        // length. GroundTop takes design units, hence the undivided at.x; its result is divided to
        // match the hub's position. The numbering starts again at 0 in each place.
        for (Vector2 at : place.spinners)
            location->m_Spinners.emplace_back(
                AddSpinner(go->transform(), art, at * (1 / PER_UNIT), Kit::GroundTop(place.scenery, at.x) / PER_UNIT, n++));
        // The places overlap in space, so they start hidden.
        go->SetActive(false);
        controller->m_Locations.emplace_back(location);
    }

    // The dancer stands in front, between the pinwheels.
    const float ground = Kit::GroundTop(Places().front().scenery, 0) / PER_UNIT;
    // Without a location as parent, the dancer stays in view when a location is switched off.
    auto* dancer = Engine::GameObject::Create("Dancer");
    dancer->transform()->SetPosition({0, ground + 1.2f, 0});
    auto* animator = dancer->AddComponent<Engine::Animator>();
    animator->SetController(DancerController());
    // The picture sits on a child, which DancerMoves receives as its body, so it can be moved
    // while the dancer's own object keeps its place on the ground.
    auto* body = Engine::GameObject::Create("Body", dancer->transform());
    auto* look = body->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(Kit::InWorld(Kit::Art("characters/Bunny", {320, 320}), *camera));
    look->sortingOrder = 80;
    auto* moves = dancer->AddComponent<MusicSpinnerGame::DancerMoves>();
    moves->m_Animator = animator;
    moves->m_Body = body->transform();
    // The controller and DancerMoves share this one animator, so the flag changed through one is
    // seen by the other.
    controller->m_Dorlo = animator;

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Pink);
}

}  // namespace

// Only the function is registered here; the art is drawn and the tunes loaded when Build runs.
void RegisterMusicSpinner() { Engine::SceneManager::Register("MusicSpinner", Build); }

}  // namespace Content::Scenes
