/*
 * Paints the roads, vehicles and signs of a road mending game in code, assembles its levels and
 * builds its scene. Build gives the game a list of template names, and RegisterRoadRepairTemplates
 * registers the level builders under those names; both sides use the same three naming helpers, so
 * they cannot drift apart. A level builder takes its colours by location, fetches shared tile art,
 * lays a road from grid cells, then adds surroundings, vehicles with their checkpoints and, except
 * in racing, a panel of pieces. Picture sizes depend on the scene's camera, so it is stored before
 * any level is drawn.
 */
#include "content/scenes/RoadRepair.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/Reset.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "games/repair/GroundTile.h"
#include "games/repair/GroundTileGame.h"
#include "games/repair/InterfacePieces.h"
#include "games/repair/LevelEnvironment.h"
#include "games/repair/LevelMap.h"
#include "games/repair/LevelMapRacing.h"
#include "games/repair/TransportRacing.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;
using Engine::Vector3;
using PutRightDetails::BaseLevelMap;
using PutRightDetails::GroundTile;
using Location = BaseLevelMap::LocationType;
using TileType = GroundTile::TypeGroundTile;
using Road = PutRightDetails::LevelMap::GroudTileSprite::TypeRoad;

// The grid, the tile colliders, the panel and the vehicle's run-up scale with this. CAR, OBJECT,
// SLOT and the two heights below do not, so they need another look if it changes.
constexpr float TILE = 1.4f;          // world units a side
constexpr float VEHICLE_SPEED = 3;    // world units a second, about two tiles: a drive takes a few seconds
constexpr float MAP_Y = 1.2f;         // the map's middle
// The panel is 1.5 tiles or 2.1 units tall, so its top is at -2.15. The ground plate ends at 1.2 -
// 3.22 = -2.02, which leaves a narrow gap between them.
constexpr float PANEL_Y = -3.2f;      // the panel of pieces, clear of the banner
constexpr float CAR = 1.35f;          // a vehicle's width in world units
constexpr int COLUMNS = 9, ROWS = 4;  // the map's grid

struct Look {
    Color ground, groundDark, road, line;
    Color car;
    std::vector<const char*> props;  // pictures standing around the map
};

// Entries are found by the number of the LocationType, so their order must follow that enum. The
// table is static because callers keep references to it and MakeTileArt uses an entry's address as
// part of its cache key.
const Look& LookOf(Location location) {
    static const std::array<Look, 4> looks{{
        {Palette::Grass,
         Palette::GrassDark,
         {0.45f, 0.45f, 0.50f},
         Palette::White,
         Palette::Red,
         {"tree", "sunflower", "tulip", "pine-tree"}},
        {Palette::Sand,
         {0.86f, 0.70f, 0.40f},
         {0.62f, 0.48f, 0.36f},
         Palette::Cream,
         Palette::Yellow,
         {"cactus", "camel", "cactus", "rock"}},
        {Palette::Water,
         {0.22f, 0.55f, 0.80f},
         {0.72f, 0.50f, 0.30f},
         {0.52f, 0.34f, 0.20f},
         Palette::Teal,
         {"palm-tree", "sailboat", "tropical-fish", "shell"}},
        {{0.46f, 0.36f, 0.38f},
         {0.34f, 0.26f, 0.30f},
         {0.30f, 0.28f, 0.32f},
         Palette::Orange,
         Palette::Violet,
         {"volcano", "rock", "fire", "mountain"}},
    }};
    return looks[static_cast<size_t>(location)];
}

// The scene's camera, for the pictures' pixel sizes; the levels are built while the scene is
// being built, before its camera counts as the main one.
Engine::Ref<Engine::Camera>& SceneCamera() {
    // Returned as a changeable reference so that Build can assign the new scene's camera. It
    // outlives the scene, and being a Ref it reads as null once that camera is gone.
    static Engine::Ref<Engine::Camera> camera;
    return camera;
}
Engine::Camera& Cam() {
    if (auto* camera = SceneCamera().Get()) return *camera;
    // Falls back to the main camera when none is stored or the stored one was destroyed. One of
    // the two has to exist, because the result is dereferenced.
    return *Engine::Camera::main();
}
// Converts world units to whole pixels, never fewer than 8, so tiny shapes still have something to
// draw on. At 100 pixels a unit a tile of 1.4 becomes 140, while 0.05 would give 5 and is raised
// to 8.
int Px(float units) { return std::max(8, static_cast<int>(std::lround(units * Kit::PixelsPerUnit(Cam())))); }
// The outline follows the screen's scale but stays at least 1.5 pixels thick, so it does not
// vanish on small screens.
float Line() { return std::max(1.5f, Draw::OUTLINE * Kit::PixelScale()); }
std::shared_ptr<Engine::Sprite> World(Image img) { return Kit::InWorld(Draw::ToSprite(std::move(img)), Cam()); }

// ---- Tiles: the road enters from the left edge, and for turns leaves by the top ----

Draw::Shape RoadShape(Road kind, float s) {
    // The shapes are distance functions, negative inside the road, with y growing upwards. The
    // road is 0.48 of the tile wide. `far` is 0.6 of the side while the edge is at 0.5, so the
    // road runs past the picture and no outline is drawn across the joint between two tiles.
    const float hw = s * 0.24f, c = s / 2, far = s * 0.6f;
    const auto across = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, far, hw, 0); };
    // An arm reaches one pixel beyond the middle. For a side of 100 it covers y from 49 to 111, so
    // it overlaps the other arms and leaves no seam.
    const auto up = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c + far / 2, hw, far / 2 + 1, 0); };
    const auto leftHalf = [=](float x, float y) { return Draw::RoundedBox(x, y, c - far / 2, c, far / 2 + 1, hw, 0); };
    const auto down = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c - far / 2, hw, far / 2 + 1, 0); };
    switch (kind) {
        case Road::Straight: return across;
        case Road::Turn:
            // Two arms alone would meet in a notch at the outer corner; the circle of the road's
            // half width fills it with a round bend.
            return [=](float x, float y) {
                return Draw::Union(Draw::Union(leftHalf(x, y), up(x, y)), Draw::Circle(x, y, {c, c}, hw));
            };
        case Road::Crossroad:
            return [=](float x, float y) { return Draw::Union(across(x, y), Draw::Union(up(x, y), down(x, y))); };
        case Road::YCrossroad: return [=](float x, float y) { return Draw::Union(across(x, y), up(x, y)); };
    }
    // Reached only by a value outside the four cases, which is then drawn as a straight road.
    return across;
}

// Layers are painted from back to front: ground, tufts, road, dashes and, for a broken tile, the
// damage on top. The intact and broken pictures therefore match everywhere except at the damage.
Image TileImage(const Look& look, Road kind, bool broken) {
    const int n = Px(TILE);
    const float s = static_cast<float>(n);
    Image img(n, n);
    // A constant distance of -1000 puts every pixel deep inside the shape, so the whole square is
    // filled.
    Draw::Paint(img, look.ground, [](float, float) { return -1000.0f; });
    // A few tufts of a darker ground so the tiles do not look flat.
    for (int k = 0; k < 3; ++k) {
        // The tufts alternate between 0.86 and 0.12 of the height, outside the straight road's
        // band from 0.26 to 0.74.
        const Vector2 at{s * (0.18f + 0.3f * static_cast<float>(k)), s * (k % 2 ? 0.12f : 0.86f)};
        Draw::Paint(img, look.groundDark, [at, r = s * 0.05f](float x, float y) { return Draw::Circle(x, y, at, r); });
    }
    const auto road = RoadShape(kind, s);
    Draw::PaintOutlined(img, look.road, road, Line());
    // The dashed middle line.
    const float dash = s * 0.09f;
    // Dashes start at 0.06, 0.31, 0.56 and 0.81 of the width and are 0.09 long. The steps of a
    // quarter carry the rhythm on from one straight tile to the next.
    for (int k = 0; k < 4; ++k) {
        const float x0 = s * (0.06f + 0.25f * static_cast<float>(k));
        Draw::Paint(img, look.line, [=](float x, float y) {
            // Adding a tenth of the tile to the road's distance shrinks the road by that much, and
            // a dash is kept only inside the rest. On a turn this removes the dash at 0.81, where
            // there is no road.
            return Draw::Intersect(Draw::RoundedBox(x, y, x0 + dash / 2, s / 2, dash / 2, s * 0.025f, s * 0.02f),
                                   road(x, y) + s * 0.1f);
        });
    }
    if (!broken) return img;
    // A big hole with cracks running out of it, and loose stones.
    const Vector2 c{s * 0.5f, s * 0.5f};
    // The points go round the hole in order, since they are joined one after another into its
    // outline.
    const std::array<Vector2, 7> hole{Vector2{c.x - s * 0.22f, c.y - s * 0.05f}, {c.x - s * 0.12f, c.y + s * 0.16f},
                                      {c.x + s * 0.05f, c.y + s * 0.12f},        {c.x + s * 0.2f, c.y + s * 0.17f},
                                      {c.x + s * 0.24f, c.y - s * 0.04f},        {c.x + s * 0.06f, c.y - s * 0.18f},
                                      {c.x - s * 0.12f, c.y - s * 0.15f}};
    Draw::PaintOutlined(
        img, {0.28f, 0.20f, 0.16f}, [hole](float x, float y) { return Draw::Polygon(x, y, hole); }, Line());
    Draw::Paint(img, {0.40f, 0.30f, 0.24f}, [c, s](float x, float y) {
        return Draw::Ellipse(x, y, {c.x + s * 0.03f, c.y - s * 0.04f}, {s * 0.12f, s * 0.06f});
    });
    // The cracks begin at corners 0, 4, 1 and 5 of the hole. Moving one of those corners means
    // moving the start of its crack too, or the two come apart.
    for (const auto& [a, b] :
         std::array<std::pair<Vector2, Vector2>, 4>{{{{c.x - s * 0.22f, c.y - s * 0.05f}, {c.x - s * 0.4f, c.y + s * 0.12f}},
                                                     {{c.x + s * 0.24f, c.y - s * 0.04f}, {c.x + s * 0.42f, c.y - s * 0.14f}},
                                                     {{c.x - s * 0.12f, c.y + s * 0.16f}, {c.x - s * 0.2f, c.y + s * 0.22f}},
                                                     {{c.x + s * 0.06f, c.y - s * 0.18f}, {c.x + s * 0.14f, c.y - s * 0.22f}}}})
        Draw::Paint(img, Palette::Outline, [a, b, w = Line() * 0.5f](float x, float y) { return Draw::Capsule(x, y, a, b, w); });
    for (const Vector2 at : {Vector2{c.x - s * 0.34f, c.y - s * 0.14f}, Vector2{c.x + s * 0.33f, c.y + s * 0.12f}})
        Draw::PaintShaded(img, Palette::Grey, [at, r = s * 0.045f](float x, float y) { return Draw::Circle(x, y, at, r); },
                          {.outline = Line() * 0.6f, .highlight = 0.3f});
    return img;
}

// Both arrays are indexed by the number of the road kind, so that enum must stay within 0 to 3.
struct TileArt {
    std::array<std::shared_ptr<Engine::Sprite>, 4> intact, broken;
};
// Returns a copy whose shared pointers keep the sprites alive, so a level's art survives when the
// cache is emptied later.
TileArt MakeTileArt(const Look& look) {
    // Every level of a location shares its tiles; made again when the screen's scale changes.
    static Engine::ClassWide<std::map<std::pair<const Look*, float>, TileArt>> shared;
    auto& made = *shared;
    // The look's address stands for the location, and the scale is compared exactly, so even a
    // slight change of scale makes a fresh set.
    const auto key = std::make_pair(&look, Kit::PixelsPerUnit(Cam()));
    if (auto found = made.find(key); found != made.end()) return found->second;
    // Keeps old scales from piling up. Four looks add up to four entries per scale; the map may
    // grow to 17, and the next miss empties it before adding its own.
    if (made.size() > 16) made.clear();
    TileArt& art = made[key];
    for (Road kind : {Road::Straight, Road::Turn, Road::Crossroad, Road::YCrossroad}) {
        art.intact[static_cast<size_t>(kind)] = World(TileImage(look, kind, false));
        art.broken[static_cast<size_t>(kind)] = World(TileImage(look, kind, true));
    }
    return art;
}

// The type and turn of a tile from the ways the road comes in and goes out (grid steps).
struct Placed {
    TileType type;
    float degrees;  // the turn of the sprite drawn for the left edge (and the top, for turns)
};
// Which of the two is `in` makes no difference, as both are tested for each side. The comparisons
// are exact, which works because road cells are whole numbers and neighbours differ by a single
// step.
Placed Place(Vector2 in, Vector2 out) {
    // `in` points back to where the road came from, `out` to where it goes. Angles turn the
    // left-and-top turn anticlockwise.
    const auto has = [&](float x, float y) { return (in.x == x && in.y == y) || (out.x == x && out.y == y); };
    if (has(-1, 0) && has(1, 0)) return {TileType::Horizontal, 0};
    if (has(0, -1) && has(0, 1)) return {TileType::Vertical, 90};
    if (has(-1, 0) && has(0, 1)) return {TileType::LeftTop, 0};
    // The drawn turn joins left and top. A quarter turn anticlockwise takes left to bottom and top
    // to left, so 90 degrees gives left and bottom; 180 and 270 follow in the same way.
    if (has(-1, 0) && has(0, -1)) return {TileType::LeftBottom, 90};
    if (has(1, 0) && has(0, -1)) return {TileType::RightBottom, 180};
    // The five tests above cover the other pairs of sides, so right and top remain. Input that is
    // not two different unit steps also ends up here.
    return {TileType::RightTop, 270};
}

// Centres the grid on x = 0 and MAP_Y. Cell (0, 0) is at (-5.6, -0.9), and row 3 is the top one.
// Fractions are allowed and place a thing between cells.
Vector3 CellAt(Vector2 cell) { return {(cell.x - (COLUMNS - 1) / 2.0f) * TILE, MAP_Y + (cell.y - (ROWS - 1) / 2.0f) * TILE, 0}; }

// ---- The vehicle's three views, facing right (side), the child (front) and away (back) ----

Image CarImage(Color body, Transport::View view) {
    const int w = Px(CAR), h = Px(CAR * 0.8f);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), line = Line();
    Image img(w, h);
    // Shapes in parts of the picture's width (x) and height (y).
    const auto box = [=](float cx, float cy, float hw, float hh, float r) -> Draw::Shape {
        return [=](float x, float y) { return Draw::RoundedBox(x, y, fw * cx, fh * cy, fw * hw, fh * hh, fh * r); };
    };
    const auto dot = [=](float cx, float cy, float r) -> Draw::Shape {
        return [=](float x, float y) { return Draw::Circle(x, y, {fw * cx, fh * cy}, fh * r); };
    };
    const Color tyre = Palette::DarkGrey, glass = {0.75f, 0.90f, 1.0f};
    if (view == Transport::View::Side) {
        // The cabin is painted before the lower body, whose outline then covers the cabin's bottom
        // edge and makes the two read as one car.
        Draw::PaintShaded(img, body, box(0.42f, 0.62f, 0.2f, 0.2f, 0.12f), {.outline = line});
        Draw::PaintOutlined(img, glass, box(0.46f, 0.63f, 0.11f, 0.12f, 0.06f), line * 0.7f);
        Draw::PaintShaded(img, body, box(0.5f, 0.36f, 0.44f, 0.14f, 0.1f), {.outline = line});
        Draw::Paint(img, Palette::Yellow, dot(0.9f, 0.38f, 0.05f));
        for (float cx : {0.24f, 0.76f}) {
            // From the side the wheels are painted after the body and lie over it; in the other
            // views they come first, so the body hides their tops.
            Draw::PaintOutlined(img, tyre, dot(cx, 0.2f, 0.14f), line);
            Draw::Paint(img, Palette::LightGrey, dot(cx, 0.2f, 0.06f));
        }
        return img;
    }
    // Front and back share one drawing and differ only in the colours of the lights and of the
    // plate.
    const bool front = view == Transport::View::Front;
    for (float cx : {0.3f, 0.7f}) Draw::PaintOutlined(img, tyre, box(cx, 0.14f, 0.08f, 0.12f, 0.04f), line);
    Draw::PaintShaded(img, body, box(0.5f, 0.62f, 0.22f, 0.2f, 0.12f), {.outline = line});
    Draw::PaintOutlined(img, glass, box(0.5f, 0.64f, 0.16f, 0.12f, 0.05f), line * 0.7f);
    Draw::PaintShaded(img, body, box(0.5f, 0.34f, 0.34f, 0.15f, 0.1f), {.outline = line});
    for (float cx : {0.26f, 0.74f})
        Draw::PaintOutlined(img, front ? Palette::Yellow : Palette::Red, dot(cx, 0.36f, 0.06f), line * 0.5f);
    Draw::PaintOutlined(img, front ? Palette::LightGrey : Palette::White, box(0.5f, 0.3f, 0.1f, 0.04f, 0.02f), line * 0.5f);
    return img;
}

// The three views get controllers with the same parameter and states, so the MOVE_KEY flag has a
// meaning whichever one is in use. The states have no clips; the flag merely switches between
// them.
std::shared_ptr<Engine::AnimatorController> ViewController(const char* name) {
    auto c = std::make_shared<Engine::AnimatorController>(name);
    c->AddParameter({.name = Transport::MOVE_KEY, .type = Engine::AnimatorParameterType::Bool});
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Drive"});
    c->AddTransition({.from = "Idle", .to = "Drive", .conditions = {{Engine::ConditionMode::If, Transport::MOVE_KEY}}});
    c->AddTransition({.from = "Drive", .to = "Idle", .conditions = {{Engine::ConditionMode::IfNot, Transport::MOVE_KEY}}});
    return c;
}

template <class T>
T* AddVehicle(Engine::Transform* parent, Color body, Vector3 at) {
    auto* go = Engine::GameObject::Create("Vehicle", parent);
    go->transform()->SetPosition(at);
    auto* look = Engine::GameObject::Create("Look", go->transform());
    // The picture sits on a child raised by 0.12, so the vehicle's own position stays on the
    // road's middle line, where the checkpoints are.
    look->transform()->SetLocalPosition({0, 0.12f, 0});
    auto* renderer = look->AddComponent<Engine::SpriteRenderer>();
    // Above the panel at 0 and its pieces at 10, and one above the dust at 19, so a puff never
    // covers the car.
    renderer->sortingOrder = 20;
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(ViewController("Side"));
    auto* vehicle = go->AddComponent<T>();
    vehicle->m_Animator = animator;
    vehicle->m_FrontAnimator = ViewController("Front");
    vehicle->m_BackAnimator = ViewController("Back");
    vehicle->m_ViewRenderer = renderer;
    vehicle->m_SideSprite = World(CarImage(body, Transport::View::Side));
    vehicle->m_FrontSprite = World(CarImage(body, Transport::View::Front));
    vehicle->m_BackSprite = World(CarImage(body, Transport::View::Back));
    // The side view shows from the start, which suits roads that begin by going right.
    renderer->SetSprite(vehicle->m_SideSprite);
    // A puff of dust behind the wheels while driving.
    auto* dust = Engine::GameObject::Create("Dust", go->transform());
    // For a car facing right, -0.61 is just inside its rear end, half the width being 0.675.
    dust->transform()->SetLocalPosition({-CAR * 0.45f, -0.2f, 0});
    auto* particles = dust->AddComponent<Engine::ParticleSystem>();
    particles->main = {.burstCount = 2,
                       .rateOverTime = 6,
                       .duration = 60,
                       .startLifetime = 0.6f,
                       .minSpeed = 0.3f,
                       .maxSpeed = 0.8f,
                       .spreadDegrees = 60,
                       .direction = {-1, 0.4f},
                       .gravity = {0, 0.5f},
                       .startSize = 0.22f,
                       .endSize = 0.4f,
                       .colors = {Palette::LightGrey, Palette::White},
                       .sprite = World([] {
                           // The disc's radius stops one pixel short of the edge, so its rim is
                           // not cut off by the picture.
                           Image img(Px(0.3f), Px(0.3f));
                           const float r = static_cast<float>(img.width) / 2;
                           Draw::Paint(img, Palette::White, [r](float x, float y) { return Draw::Circle(x, y, {r, r}, r - 1); });
                           return img;
                       }()),
                       .sortingOrder = 19};
    vehicle->m_VFX.emplace_back(particles);
    // A default that the caller may change afterwards, as the racing level does for the rival.
    vehicle->m_BaseTransportSpeed = VEHICLE_SPEED;
    return vehicle;
}

// ---- Levels ----

using Cells = std::vector<Vector2>;

// Stars bursting out of a mended piece.
Engine::ParticleSystem* AddSplash(Engine::GameObject* go, int stars) {
    auto* splash = go->AddComponent<Engine::ParticleSystem>();
    // Order 30 puts the stars above the vehicle at 20 and the tumbleweed at 25.
    splash->main = {.burstCount = stars,
                    .startLifetime = 0.7f,
                    .minSpeed = 1.5f,
                    .maxSpeed = 3.0f,
                    .startSize = 0.3f,
                    .endSize = 0.05f,
                    .colors = {Palette::Yellow, Palette::White, Palette::Orange},
                    .sprite = Kit::InWorld(Kit::IconSprite(Kit::Icon::Star, 48), Cam()),
                    .sortingOrder = 30};
    return splash;
}

GroundTile* AddTile(Engine::Transform* parent, const TileArt& art, Vector2 cell, Placed placed) {
    auto* go = Engine::GameObject::Create("Tile", parent);
    go->transform()->SetPosition(CellAt(cell));
    // The sprite is drawn for one direction, and the object is turned to fit the cell. The square
    // collider covers the same area at any quarter turn.
    go->transform()->SetEulerAngles({0, 0, placed.degrees});
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    // Roads laid from a list of cells contain just straights and turns, because Place returns no
    // crossings; two sprites are therefore enough here.
    const bool turn = PutRightDetails::LevelMap::KindOf(placed.type) == Road::Turn;
    renderer->SetSprite(art.intact[static_cast<size_t>(turn ? Road::Turn : Road::Straight)]);
    renderer->sortingOrder = GroundTile::INTACT_ORDER;
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    // At 0.9 of a tile there is a gap of 0.14 units between neighbouring colliders, so one point
    // cannot touch two tiles.
    box->size = {TILE * 0.9f, TILE * 0.9f};
    auto* mask = go->AddComponent<Engine::SpriteMask>();
    auto* tile = go->AddComponent<GroundTile>();
    tile->m_Sprite = renderer;
    tile->m_SpriteMask = mask;
    tile->m_Type = placed.type;
    tile->m_PutDetailSplash = AddSplash(go, 14);
    return tile;
}

std::vector<GroundTile*> AddRoad(Engine::Transform* parent, const TileArt& art, const Cells& cells) {
    std::vector<GroundTile*> tiles;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The ends have no neighbour, so one is made up: a cell to the left of the first and one
        // to the right of the last. That way the road enters from the left and leaves to the
        // right.
        const Vector2 prev = i > 0 ? cells[i - 1] : Vector2{cells[i].x - 1, cells[i].y};
        const Vector2 next = i + 1 < cells.size() ? cells[i + 1] : Vector2{cells[i].x + 1, cells[i].y};
        // For cells (2,1), (3,1), (3,2) the middle one gets in = (-1, 0) and out = (0, 1), which
        // Place turns into LeftTop at 0 degrees. Cells that are not one step apart would not match
        // a pair of sides.
        tiles.push_back(AddTile(parent, art, cells[i],
                                Place({prev.x - cells[i].x, prev.y - cells[i].y}, {next.x - cells[i].x, next.y - cells[i].y})));
    }
    return tiles;
}

// A plate of the location's ground under the map, and pictures standing around it.
void AddSurroundings(BaseLevelMap* level, const Look& look, const std::vector<Vector2>& propCells,
                     const std::vector<const char*>& props) {
    auto* plate = Engine::GameObject::Create("Plate", level->transform());
    plate->transform()->SetPosition({0, MAP_Y, 0});
    // The extra 0.6 leaves 0.3 of a tile around the grid on each side, making a plate of 13.44 by
    // 6.44 units.
    const int w = Px(TILE * (COLUMNS + 0.6f)), h = Px(TILE * (ROWS + 0.6f));
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Draw::PaintShadow(
        img, [=](float x, float y) { return Draw::RoundedBox(x, y, fw / 2, fh / 2, fw / 2 - 14, fh / 2 - 14, fh * 0.12f); });
    // The plate stays 12 pixels inside the picture, which leaves room for its outline and the
    // shadow painted beneath it.
    Draw::PaintShaded(
        img, look.groundDark,
        [=](float x, float y) { return Draw::RoundedBox(x, y, fw / 2, fh / 2, fw / 2 - 12, fh / 2 - 12, fh * 0.12f); },
        {.outline = Line(), .highlight = 0});
    auto* renderer = plate->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(World(std::move(img)));
    // Lowest of the level's layers: props and signs are at -90 and landscape objects at -80.
    renderer->sortingOrder = -120;
    level->m_ConstantEnvironment.emplace_back(plate->transform());
    const float side = TILE * 0.95f;
    for (size_t i = 0; i < propCells.size(); ++i) {
        auto* prop = Engine::GameObject::Create("Prop", level->transform());
        prop->transform()->SetPosition(CellAt(propCells[i]));
        auto* r = prop->AddComponent<Engine::SpriteRenderer>();
        // Pictures repeat when there are more cells than names: in the racing level the fifth cell
        // shows the first picture again. `props` must not be empty, since its size is the divisor.
        r->SetSprite(Kit::InWorld(Kit::Picture(props[i % props.size()], Kit::UnitsForWorld(Cam(), side)), Cam()));
        r->sortingOrder = -90;
        // Every other picture comes alive while the vehicle drives; the rest stand still.
        if (i % 2 == 0) {
            auto* animator = prop->AddComponent<Engine::Animator>();
            // A single state without a clip, so the animator moves nothing by itself. It is there
            // to hold BOOL_KEY for the Environment component.
            auto controller = std::make_shared<Engine::AnimatorController>("Decoration");
            controller->AddParameter(
                {.name = PutRightDetails::Environment::BOOL_KEY, .type = Engine::AnimatorParameterType::Bool});
            controller->AddState({.name = "Still"});
            animator->SetController(controller);
            auto* decoration = prop->AddComponent<PutRightDetails::Environment>();
            decoration->m_Animator = animator;
            level->m_Environment.emplace_back(decoration);
        } else {
            // A prop joins exactly one of the two lists: even ones m_Environment, odd ones
            // m_ConstantEnvironment, together with the plate and any sign.
            level->m_ConstantEnvironment.emplace_back(prop->transform());
        }
    }
}

// Road signs: a board on a pole, one of a few pictures each time the level is shown.
std::shared_ptr<Engine::Sprite> SignSprite(int kind) {
    const int w = Px(TILE * 0.7f), h = Px(TILE * 0.95f);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), line = Line();
    Image img(w, h);
    Draw::PaintOutlined(
        img, Palette::LightGrey,
        [=](float x, float y) {
            // The pole ends at 0.6 of the height, inside the board that is painted afterwards and
            // hides its tip.
            return Draw::Capsule(x, y, {fw / 2, fh * 0.06f}, {fw / 2, fh * 0.6f}, fw * 0.05f);
        },
        line * 0.7f);
    // In tiles, the board's centre is at 0.627 and its radius is 0.294, so its top is at 0.921 of
    // a picture 0.95 high and is not cut off.
    const Vector2 c{fw / 2, fh * 0.66f};
    const float r = fw * 0.42f;
    const auto disc = [=](float x, float y) { return Draw::Circle(x, y, c, r); };
    switch (kind) {
        case 0: {  // go straight on: a white arrow on blue
            Draw::PaintShaded(img, Palette::Blue, disc, {.outline = line});
            const std::array<Vector2, 7> arrow{Vector2{c.x, c.y + r * 0.7f},      {c.x + r * 0.5f, c.y + r * 0.1f},
                                               {c.x + r * 0.18f, c.y + r * 0.1f}, {c.x + r * 0.18f, c.y - r * 0.6f},
                                               {c.x - r * 0.18f, c.y - r * 0.6f}, {c.x - r * 0.18f, c.y + r * 0.1f},
                                               {c.x - r * 0.5f, c.y + r * 0.1f}};
            Draw::Paint(img, Palette::White, [arrow](float x, float y) { return Draw::Polygon(x, y, arrow); });
            break;
        }
        case 1: {  // take care: a dark mark on yellow
            const std::array<Vector2, 4> diamond{Vector2{c.x, c.y + r}, {c.x + r, c.y}, {c.x, c.y - r}, {c.x - r, c.y}};
            Draw::PaintShaded(img, Palette::Yellow, [diamond](float x, float y) { return Draw::Polygon(x, y, diamond); },
                              {.outline = line});
            Draw::Paint(img, Palette::Outline, [=](float x, float y) {
                return Draw::Capsule(x, y, {c.x, c.y - r * 0.05f}, {c.x, c.y + r * 0.5f}, r * 0.1f);
            });
            Draw::Paint(img, Palette::Outline, [=](float x, float y) {
                return Draw::Circle(x, y, {c.x, c.y - r * 0.35f}, r * 0.11f);
            });
            break;
        }
        default:  // wait: a white bar on red
            Draw::PaintShaded(img, Palette::Red, disc, {.outline = line});
            Draw::Paint(img, Palette::White,
                        [=](float x, float y) { return Draw::RoundedBox(x, y, c.x, c.y, r * 0.62f, r * 0.16f, r * 0.08f); });
            break;
    }
    return World(std::move(img));
}

void AddSign(BaseLevelMap* level, Vector2 cell) {
    auto* go = Engine::GameObject::Create("Sign", level->transform());
    go->transform()->SetPosition(CellAt(cell));
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->sortingOrder = -90;
    auto* sign = go->AddComponent<PutRightDetails::Sign>();
    sign->m_SignSpriteRenderer = renderer;
    // The pictures are drawn up front, so choosing another one later costs no painting. The count
    // of 3 matches the kinds in SignSprite; any higher number would draw the red board again.
    for (int kind = 0; kind < 3; ++kind) sign->m_SignSprites.push_back(SignSprite(kind));
    level->m_ConstantEnvironment.emplace_back(go->transform());
}

// A tumbleweed in the desert: once the road is mended it waits for its animation's cue, rolls off
// to the right and comes back in from the left.
std::shared_ptr<Engine::AnimatorController> TumbleweedController() {
    auto controller = std::make_shared<Engine::AnimatorController>("Tumbleweed");
    controller->AddParameter(
        {.name = PutRightDetails::Tumbleweed::MOVE_ANIMATOR_KEY, .type = Engine::AnimatorParameterType::Bool});
    auto idle = Engine::AnimationClip::Create("Wait", 1.0f, true);
    // The clips carry no movement, only these events. The handler is named by text, so the
    // compiler will not notice if the function is renamed.
    idle->AddEvent({.time = 0.5f, .functionName = "ReadyStart"});
    auto roll = Engine::AnimationClip::Create("Roll", 1.0f, true);
    roll->AddEvent({.time = 0.1f, .functionName = "Start"});
    controller->AddState({.name = "Wait", .clip = idle});
    controller->AddState({.name = "Roll", .clip = roll});
    controller->AddTransition({.from = "Wait",
                               .to = "Roll",
                               .conditions = {{Engine::ConditionMode::If, PutRightDetails::Tumbleweed::MOVE_ANIMATOR_KEY}}});
    controller->AddTransition({.from = "Roll",
                               .to = "Wait",
                               .conditions = {{Engine::ConditionMode::IfNot, PutRightDetails::Tumbleweed::MOVE_ANIMATOR_KEY}}});
    return controller;
}

void AddTumbleweed(BaseLevelMap* level) {
    auto* go = Engine::GameObject::Create("Tumbleweed", level->transform());
    // Kept off until the animator, the event handler and the Tumbleweed know each other, then
    // switched on below.
    go->SetActive(false);
    // This is x = -4.48 and y = -1.46, near the lower left corner of the map.
    go->transform()->SetPosition({-TILE * 3.2f, MAP_Y - TILE * 1.9f, 0});
    const int n = Px(TILE * 0.6f);
    const float r = static_cast<float>(n) / 2, line = Line() * 0.6f;
    Image img(n, n);
    Draw::Paint(img, Palette::Brown.WithAlpha(0.35f), [r](float x, float y) { return Draw::Circle(x, y, {r, r}, r - 2); });
    for (int k = 0; k < 5; ++k)
        Draw::Paint(img, Palette::Brown, [=](float x, float y) {
            // 1.2566 is a fifth of a full circle, so five rings stand evenly around the middle.
            // They reach 0.25 + 0.55 = 0.8 of the radius and stay inside the picture.
            const float a = static_cast<float>(k) * 1.2566f;
            return Draw::Ring(Draw::Circle(x, y, {r + r * 0.25f * std::cos(a), r + r * 0.25f * std::sin(a)}, r * 0.55f), line);
        });
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(World(std::move(img)));
    renderer->sortingOrder = 25;
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(TumbleweedController());
    auto* events = go->AddComponent<AnimationEventHandler>();
    events->m_Animator = animator;
    auto* weed = go->AddComponent<PutRightDetails::Tumbleweed>();
    weed->m_Animator = animator;
    weed->m_AnimationEventHandler = events;
    go->SetActive(true);
    Engine::Ref<PutRightDetails::Tumbleweed> ref = weed;
    // The roll is tied to the level's ready event and not to its creation. The Ref lets the
    // listener do nothing if the tumbleweed has been destroyed by then.
    level->OnLevelReady.AddListener([ref] {
        if (auto* w = ref.Get()) w->Activate(true);
    });
}

std::vector<Vector2> FreeCells(const std::vector<Cells>& roads, int count) {
    std::vector<Vector2> free;
    // Goes down from the top row and stops between rows once there are three times as many places
    // as asked for. The top is therefore preferred, and the rows below are used when the road
    // leaves too little.
    for (int row = ROWS - 1; row >= 0 && static_cast<int>(free.size()) < count * 3; --row)
        for (int col = 0; col < COLUMNS; ++col) {
            const Vector2 c{static_cast<float>(col), static_cast<float>(row)};
            bool taken = false;
            for (const auto& road : roads)
                for (const auto& r : road) taken |= std::abs(r.x - c.x) <= 1 && std::abs(r.y - c.y) <= 0.5f;
            if (!taken) free.push_back(c);
        }
    // Spread the pictures over the free places.
    std::vector<Vector2> picked;
    // Picks at even intervals. The first repair road leaves 21 free cells, so five picks take 0,
    // 4, 8, 12 and 16: (0,3), (4,3), (8,3), (0,0) and (4,0). Fewer free cells than `count` would
    // repeat some, and none at all gives an empty list.
    for (int k = 0; k < count && !free.empty(); ++k)
        picked.push_back(free[static_cast<size_t>(k) * free.size() / static_cast<size_t>(count)]);
    return picked;
}

// Roads start in column 0, end in column 8 and move one cell at a time, as AddRoad and AddDrive
// expect. The scene and the template registration both loop over this array's size, so a new road
// is picked up by both.
const std::array<Cells, 2>& RepairRoads() {
    static const std::array<Cells, 2> roads{{
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 1}, {7, 1}, {8, 1}},
        {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
    }};
    return roads;
}

// The vehicle waits just before the road of `cells` and drives through every tile's middle.
void AddDrive(BaseLevelMap* level, const Look& look, const Cells& cells) {
    auto* root = level->transform();
    Vector3 start = CellAt(cells.front());
    // The vehicle starts 0.9 of a tile left of the first cell's middle, at x = -6.86, so it drives
    // onto the road. `cells` must not be empty.
    start.x -= TILE * 0.9f;
    level->m_Transport = AddVehicle<Transport>(root, look.car, start);
    // Checkpoints are added in driving order, one per cell and one beyond the end: 12 for the
    // first repair road with its 11 cells.
    for (const Vector2& cell : cells) {
        auto* point = Engine::GameObject::Create("Point", root);
        point->transform()->SetPosition(CellAt(cell));
        level->m_CheckPoints.emplace_back(point->transform());
    }
    Vector3 beyond = CellAt(cells.back());
    // The last point is 1.2 tiles past the last cell, so the vehicle leaves the road completely
    // instead of stopping on its final tile.
    beyond.x += TILE * 1.2f;
    auto* last = Engine::GameObject::Create("Point", root);
    last->transform()->SetPosition(beyond);
    level->m_CheckPoints.emplace_back(last->transform());
}

// The panel below the map: a light card with a home for each piece.
constexpr int PIECES = 3;
Engine::Transform* AddPanel(BaseLevelMap* level) {
    auto* panel = Engine::GameObject::Create("Panel", level->transform());
    panel->transform()->SetPosition({0, PANEL_Y, 0});
    const int w = Px(TILE * 4.6f), h = Px(TILE * 1.5f);
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Draw::PaintShaded(img, Palette::Cream,
                      [=](float x, float y) { return Draw::RoundedBox(x, y, fw / 2, fh / 2, fw / 2 - 8, fh / 2 - 8, fh * 0.3f); },
                      {.outline = Line(), .highlight = 0.2f});
    auto* r = panel->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(World(std::move(img)));
    // Order 0 keeps the card below the pieces, which are at 10.
    r->sortingOrder = 0;
    return panel->transform();
}

// The level's panel with a piece in each home, touched through a square of `side` and lifted while
// dragged; the pieces join the level's list.
template <class Drag>
struct Piece {
    // Plain pointers to components that belong to the piece's object; this struct owns nothing and
    // is meant for finishing the set-up right after building.
    Drag* drag;
    Engine::BoxCollider2D* box;
};
template <class Drag, class Level>
std::vector<Piece<Drag>> AddPanelPieces(Level* level, float side) {
    Engine::Transform* panel = AddPanel(level);
    level->m_PanelDragNDrop = panel;
    std::vector<Piece<Drag>> pieces;
    for (int k = 0; k < PIECES; ++k) {
        auto* home = Engine::GameObject::Create("Home", panel);
        // Homes are at -1.96, 0 and 1.96. The touch squares are 1.4 or 1.3 wide, so they do not
        // overlap.
        home->transform()->SetLocalPosition({(static_cast<float>(k) - 1) * TILE * 1.4f, 0, 0});
        auto* piece = Engine::GameObject::Create("Piece", home->transform());
        // No sprite is set here; the drag component receives this renderer and the level receives
        // the drag component.
        auto* renderer = piece->AddComponent<Engine::SpriteRenderer>();
        renderer->sortingOrder = 10;
        auto* box = piece->AddComponent<Engine::BoxCollider2D>();
        box->size = {side, side};
        auto* drag = piece->AddComponent<Drag>();
        // The home is a separate object, so it still marks the place on the panel while the piece
        // is being dragged away from it.
        drag->DefaultPosition = home->transform();
        drag->m_SpriteRenderer = renderer;
        auto* lift = piece->AddComponent<PutRightDetails::OrderInLayerOnDragMediator>();
        lift->m_SpriteRenderer = renderer;
        lift->m_DragNDrop2D = drag;
        level->m_SpriteGroundTileDragElements.emplace_back(drag);
        pieces.push_back({drag, box});
    }
    return pieces;
}

// A repair level: the road of `shape`, three pieces on the panel below it.
Engine::GameObject* BuildRepairLevel(Engine::Transform* parent, Location location, int shape) {
    const Look& look = LookOf(location);
    const TileArt art = MakeTileArt(look);
    auto* root = Engine::GameObject::Create(
        std::string("Repair ") + BaseLevelMap::LocationName(location) + std::to_string(shape + 1), parent);
    auto* level = root->AddComponent<PutRightDetails::LevelMap>();
    level->m_Type = location;
    const Cells& cells = RepairRoads()[static_cast<size_t>(shape)];
    // Tiles enter the level's list in road order, from the left end to the right.
    for (auto* tile : AddRoad(root->transform(), art, cells)) level->m_GroundTiles.emplace_back(tile);
    // Broken pictures are stored for all four road kinds, paired with the kind, so they can be
    // looked up by kind and not by position.
    for (Road kind : {Road::Straight, Road::Turn, Road::Crossroad, Road::YCrossroad})
        level->m_BrokenTileSprite.push_back({kind, art.broken[static_cast<size_t>(kind)]});
    // Five places are asked for: four for pictures and the last for the sign. It is removed from
    // the list before AddSurroundings, or a picture would stand under the sign.
    auto free = FreeCells({cells}, 5);
    const Vector2 signCell = free.back();
    free.pop_back();
    AddSurroundings(level, look, free, look.props);
    AddSign(level, signCell);
    if (location == Location::Desert) AddTumbleweed(level);

    AddDrive(level, look, cells);
    AddPanelPieces<PutRightDetails::GroundTileDragNDrop>(level, TILE);
    return root;
}

// ---- Landscape levels: a straight road along the bottom, big things of the place above it ----

constexpr float OBJECT = 2.3f;  // a landscape object's size in world units
// Passed as the touch square's side, slightly smaller than the full tile used for road pieces.
constexpr float SLOT = 1.3f;    // a picture's size on the panel

struct Landscape {
    std::array<const char*, 3> objects;  // mended by the child
    std::vector<const char*> props;      // small pictures between them
};
// As with LookOf, the order of the entries must follow LocationType.
const Landscape& LandscapeOf(Location location) {
    static const std::array<Landscape, 4> landscapes{{
        {{"house", "tree", "tractor"}, {"tulip", "rabbit-whole", "sunflower", "chick"}},
        {{"cactus", "camel", "tent"}, {"rock", "lizard", "palm-tree", "snake"}},
        {{"sailboat", "island", "ship"}, {"tropical-fish", "shell", "dolphin", "crab"}},
        {{"volcano", "t-rex", "hut"}, {"rock", "fire", "dinosaur", "pine-tree"}},
    }};
    return landscapes[static_cast<size_t>(location)];
}

PutRightDetails::ChangingEnvironment* AddChangingObject(BaseLevelMap* level, const char* name, Vector2 cell) {
    auto* go = Engine::GameObject::Create(std::string("Object ") + name, level->transform());
    go->transform()->SetPosition(CellAt(cell));
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Kit::InWorld(Kit::Picture(name, Kit::UnitsForWorld(Cam(), OBJECT)), Cam()));
    // One layer above the props at -90, so a big object covers a small picture where they meet.
    renderer->sortingOrder = -80;
    // The touch area is 1.84 units, less than the picture, which trims its corners.
    go->AddComponent<Engine::BoxCollider2D>()->size = {OBJECT * 0.8f, OBJECT * 0.8f};
    auto* object = go->AddComponent<PutRightDetails::ChangingEnvironment>();
    object->m_Sprite = renderer;
    object->m_PutDetailSplash = AddSplash(go, 20);
    return object;
}

// A landscape level: a road across the bottom of the map, three big things of the place above it
// shown dim, their pictures on the panel.
Engine::GameObject* BuildLandscapeLevel(Engine::Transform* parent, Location location) {
    const Look& look = LookOf(location);
    const Landscape& landscape = LandscapeOf(location);
    const TileArt art = MakeTileArt(look);
    auto* root = Engine::GameObject::Create(std::string("Landscape ") + BaseLevelMap::LocationName(location), parent);
    auto* level = root->AddComponent<PutRightDetails::LevelEnvironment>();
    level->m_Type = location;
    Cells road;
    // Row 0 is the bottom one, and a straight line of nine cells yields Horizontal tiles
    // throughout.
    for (int col = 0; col < COLUMNS; ++col) road.push_back({static_cast<float>(col), 0});
    for (auto* tile : AddRoad(root->transform(), art, road)) level->m_GroundTiles.emplace_back(tile);
    // Places are fixed here, not searched for: columns 2.5 and 5.5 fall between the objects at 1,
    // 4 and 7, and rows 1 and 3 are clear of the road.
    AddSurroundings(level, look, {{2.5f, 3}, {5.5f, 1}, {2.5f, 1}, {5.5f, 3}}, landscape.props);
    if (location == Location::Desert) AddTumbleweed(level);
    // The objects are three tiles or 4.2 units apart and 2.3 wide. At row 2.1 their lower edge is
    // about 0.9, well above the road's top at -0.2.
    const std::array<Vector2, 3> places{Vector2{1, 2.1f}, {4, 2.1f}, {7, 2.1f}};
    for (size_t k = 0; k < places.size(); ++k)
        level->m_ChangingEnvironment.emplace_back(AddChangingObject(level, landscape.objects[k], places[k]));
    AddDrive(level, look, road);
    // Landscape pieces also need their collider, which AddPanelPieces does not set because road
    // pieces are built without it.
    for (auto piece : AddPanelPieces<PutRightDetails::EnvironmentDragNDrop>(level, SLOT)) piece.drag->m_Collider = piece.box;
    return root;
}

// The racing level: the child's road above the rival's, both straight across.
Engine::GameObject* BuildRacingLevel(Engine::Transform* parent, Location location) {
    const Look& look = LookOf(location);
    const TileArt art = MakeTileArt(look);
    auto* root = Engine::GameObject::Create(std::string("Racing ") + BaseLevelMap::LocationName(location), parent);
    auto* level = root->AddComponent<PutRightDetails::LevelMapRacing>();
    level->m_Type = location;
    Cells mine, theirs;
    for (int col = 0; col < COLUMNS; ++col) {
        // Rows 2 and 0 leave row 1 free between the roads, and the pictures stand in rows 3 and 1.
        mine.push_back({static_cast<float>(col), 2});
        theirs.push_back({static_cast<float>(col), 0});
    }
    for (auto* tile : AddRoad(root->transform(), art, mine)) level->m_GroundTiles.emplace_back(tile);
    for (auto* tile : AddRoad(root->transform(), art, theirs)) level->m_EnemyGroundTiles.emplace_back(tile);
    AddSurroundings(level, look, {{1, 3}, {4, 3}, {7, 3}, {2, 1}, {6, 1}}, look.props);

    const auto addPath = [&](const Cells& cells, std::vector<Engine::Ref<Engine::Transform>>& into) {
        // Two points are enough for a straight road. Unlike AddDrive, the race starts and ends in
        // the middle of the end tiles, with no run-up or run-out.
        for (const Vector2 cell : {cells.front(), cells.back()}) {
            auto* point = Engine::GameObject::Create("Point", root->transform());
            point->transform()->SetPosition(CellAt(cell));
            into.emplace_back(point->transform());
        }
    };
    auto* mineCar = AddVehicle<PutRightDetails::TransportRacing>(root->transform(), look.car, CellAt(mine.front()));
    auto* tap = mineCar->gameObject()->AddComponent<Engine::BoxCollider2D>();
    // About 1.76 by 1.49 units, larger than the car itself, so taps on a moving target are easier
    // to land.
    tap->size = {CAR * 1.3f, CAR * 1.1f};
    mineCar->gameObject()->AddComponent<PutRightDetails::RacingTapArea>()->m_Level = level;
    level->m_Transport = mineCar;
    addPath(mine, level->m_CheckPoints);
    auto* rival = AddVehicle<Transport>(root->transform(), Palette::Blue, CellAt(theirs.front()));
    // That is 2.55 units a second. At these base speeds the 11.2 units between the points take
    // about 4.4 seconds, against 3.7 for a car at VEHICLE_SPEED.
    rival->m_BaseTransportSpeed = VEHICLE_SPEED * 0.85f;  // a child who taps a little wins
    level->m_EnemyTransport = rival;
    addPath(theirs, level->m_EnemyCheckPoints);
    return root;
}

// Shapes are numbered from 1 in the name, so shape 0 ends in "1". The other two helpers put a word
// before the location, which keeps their names distinct from these.
std::string RepairTemplate(Location location, int shape) {
    return std::string("PutRightDetails/") + BaseLevelMap::LocationName(location) + std::to_string(shape + 1);
}
std::string LandscapeTemplate(Location location) {
    return std::string("PutRightDetails/Landscape") + BaseLevelMap::LocationName(location);
}
std::string RacingTemplate(Location location) {
    return std::string("PutRightDetails/Racing") + BaseLevelMap::LocationName(location);
}

// The location panel at the right edge: four buttons with a marker behind the chosen one.
void AddLocationPanel(Engine::RectTransform* canvas, PutRightDetails::GroundTileGame* game) {
    auto* panel = Kit::AddPanel(canvas, "Locations", {1120, 0}, {300, 820});
    auto* moving = panel->gameObject()->AddComponent<PutRightDetails::MovingPanel>();
    // Out of sight the panel is see-through too, so nothing off the screen can be touched.
    auto* group = panel->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The panel starts out of sight at x = 1120, and its shown position is 770, so the first
    // toggle has to bring in both the position and the alpha.
    group->SetAlpha(0);
    moving->m_RectTransform = panel;
    moving->m_ShowPosition = {770, 0};
    // The toggle slides the panel in or out and fades it with the slide.
    Engine::Ref<PutRightDetails::MovingPanel> slide = moving;
    Engine::Ref<Engine::UI::CanvasGroup> fade = group;
    const auto toggle = [slide, fade] {
        auto* m = slide.Get();
        auto* g = fade.Get();
        // Taps during a slide are ignored, so a second change of state and a second fade cannot
        // start on top of the first.
        if (!m || !g || m->IsSliding()) return;
        // The state changes first because the fade below asks IsShowed for its target: 1 when the
        // panel has just been shown, 0 when it has been hidden.
        m->ChangeState();
        // Starts from the current alpha. Showing takes 0.2 seconds, so the panel is visible early
        // in its slide; hiding lasts the whole slide, so it does not disappear before it has moved
        // away.
        Engine::Tween::To<float>([fade] { return fade ? fade->alpha() : 0.0f; },
                                 [fade](float a) {
                                     if (auto* f = fade.Get()) f->SetAlpha(a);
                                 },
                                 m->IsShowed() ? 1.0f : 0.0f, m->IsShowed() ? 0.2f : PutRightDetails::MovingPanel::SLIDE_SECONDS,
                                 g);
    };
    const std::array<const char*, 4> pictures{"sunflower", "cactus", "sailboat", "volcano"};
    for (int i = 0; i < 4; ++i) {
        // Buttons stand at 285, 95, -95 and -285. The marker is created before its button and is
        // 30 larger, so it shows as a rim around it.
        const Vector2 at{0, 285 - 190.0f * static_cast<float>(i)};
        auto* marker = SceneKit::AddImage(panel, "Marker", at, {190, 190},
                                          Kit::FaceSprite({190, 190}, Palette::Yellow, Kit::Form::Round), Palette::White, false);
        // Markers follow the buttons only: none shows until the child picks a place.
        marker->gameObject()->SetActive(false);
        auto* button = Kit::AddButton(
            panel, BaseLevelMap::LocationName(static_cast<Location>(i)), at, {160, 160},
            {.colour = Palette::White, .form = Kit::Form::Round, .picture = Kit::Picture(pictures[static_cast<size_t>(i)], 120)});
        auto* location = button->gameObject()->template AddComponent<PutRightDetails::LocationSwitchButton>();
        // The index is the number of the LocationType, so `pictures` above has to keep that order
        // as well.
        location->m_IndexLocation = i;
        location->m_Option = marker->gameObject();
        Engine::Ref<PutRightDetails::GroundTileGame> ref = game;
        Engine::Ref<PutRightDetails::LocationSwitchButton> self = location;
        // The click marks the button, tells the game and then toggles. Since a choice is made
        // while the panel is showing, the toggle closes it.
        button->onClick.AddListener([ref, self, i, toggle] {
            if (auto* b = self.Get()) b->OnClick();
            if (auto* g = ref.Get()) g->SelectLocation(i);
            toggle();
        });
    }
    auto* button = Kit::AddIconButton(canvas, "Locations toggle", {830, 190}, 130, Kit::Icon::Back, Palette::Violet);
    moving->m_ButtonRectTransform = button->gameObject()->rectTransform();
    button->onClick.AddListener(toggle);
    panel->gameObject()->SetActive(true);
}

void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 8.4f, 5.6f);
    // Has to be set before the first level is created; otherwise Px and World would measure with a
    // camera from elsewhere.
    SceneCamera() = camera;
    Kit::AddBackground(camera, {.ground = Kit::Ground::None, .clouds = 4, .seed = 44});

    auto* gameObject = Engine::GameObject::Create("GroundTileGame");
    gameObject->SetActive(false);  // starts once the scene is whole
    auto* game = gameObject->AddComponent<PutRightDetails::GroundTileGame>();
    // Each location adds two repair levels and then its landscape to one list, and its race to the
    // other. Only names are stored, so no level is built here.
    for (Location location : BaseLevelMap::LOCATIONS) {
        for (int shape = 0; shape < static_cast<int>(RepairRoads().size()); ++shape)
            game->m_PrefabLevelMaps.push_back(RepairTemplate(location, shape));
        game->m_PrefabLevelMaps.push_back(LandscapeTemplate(location));
        game->m_PrefabLevelMapRacing.push_back(RacingTemplate(location));
    }

    auto* canvas = Kit::MakeCanvas("Canvas");
    AddGameCorners(canvas, Palette::Orange);
    auto* horn = Kit::AddButton(canvas, "Horn", {780, -390}, {190, 190},
                                {.colour = Palette::Yellow, .form = Kit::Form::Round, .picture = Kit::Picture("bell", 130)});
    // The game also gets the horn's rectangle, so this has to happen before the game object is
    // activated at the end.
    game->m_BeepButtonTransform = horn->gameObject()->rectTransform();
    Engine::Ref<PutRightDetails::GroundTileGame> ref = game;
    horn->onClick.AddListener([ref] {
        if (auto* g = ref.Get()) g->Beep();
    });
    AddLocationPanel(canvas, game);
    gameObject->SetActive(true);
}

}  // namespace

void RegisterRoadRepair() { Engine::SceneManager::Register("PutRightDetails", Build); }

// Separate from the scene's registration, and both are needed: the scene only lists names, which
// mean nothing until a builder is registered under them.
void RegisterRoadRepairTemplates() {
    for (Location location : BaseLevelMap::LOCATIONS) {
        for (int shape = 0; shape < static_cast<int>(RepairRoads().size()); ++shape)
            Engine::Resources::RegisterTemplate(RepairTemplate(location, shape), [location, shape](Engine::Transform* parent) {
                // The captures are copies, because the function runs long after the loop has
                // ended. Painting also waits until then and so uses the camera of that moment.
                return BuildRepairLevel(parent, location, shape);
            });
        Engine::Resources::RegisterTemplate(
            LandscapeTemplate(location), [location](Engine::Transform* parent) { return BuildLandscapeLevel(parent, location); });
        Engine::Resources::RegisterTemplate(RacingTemplate(location),
                                            [location](Engine::Transform* parent) { return BuildRacingLevel(parent, location); });
    }
}

}  // namespace Content::Scenes
