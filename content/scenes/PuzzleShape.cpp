// The shape puzzle: a pastel board in a meadow with one picture of coloured shapes at a time (a
// house, a car, a rocket, and the hard one, a train); the shapes wait in two columns at the sides.
// Shapes of the same form and size share their places.
#include "content/scenes/PuzzleShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/puzzleshape/PuzzlePart.h"
#include "games/puzzleshape/PuzzleShapeController.h"
#include "games/puzzleshape/PuzzleShapeItem.h"
#include "games/puzzleshape/TargetZone.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;

// A waiting shape centred on a column at 6.6 may be 3.4 wide, as the House's triangle is, so it
// reaches 6.6 + 1.7 = 8.3 and stays in view with 0.3 to spare. A wider shape or a column further
// out needs a larger value here.
constexpr float HALF_WIDTH = 8.6f;                     // world units always in view either side
constexpr Vector2 BOARD_CENTRE{0, -0.6f};              // the board and the pictures on it
constexpr Vector2 BOARD_SIZE{8.6f, 8.0f};              // world units
// The board ends at 4.3 from the middle and the widest waiting shape starts at 6.6 - 1.7 = 4.9, so
// the columns stay clear of the board.
constexpr float COLUMN_X = 6.6f;                       // the waiting columns
constexpr float WAIT_MIDDLE = -1.2f, WAIT_GAP = 0.4f;  // the waiting columns' middle and the room between shapes
// Shapes draw over the places, and both draw over the board at -5.
constexpr int ZONE_ORDER = 5, SHAPE_ORDER = 10;

enum class Form { Circle, Box, Triangle, Star };

struct ShapeSpec {
    Form form;
    Vector2 size;  // world units
    Vector2 at;    // the place, from the board's centre
};
struct PictureSpec {
    std::string name;
    std::vector<ShapeSpec> shapes;
};

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// order of the shapes in a picture matters: even indices wait on the left and odd ones on the
// right, so a shape inserted in the middle sends all later ones to the other side.
const std::vector<PictureSpec>& NormalPictures() {
    static const std::vector<PictureSpec> pictures{
        {"House",
         {{Form::Box, {2.6f, 2.4f}, {0, -1.3f}},
          {Form::Triangle, {3.4f, 1.7f}, {0, 0.75f}},
          {Form::Circle, {1.3f, 1.3f}, {2.6f, 2.3f}},
          {Form::Box, {0.6f, 0.9f}, {-1.05f, 0.95f}}}},
        {"Car",
         {{Form::Box, {3.4f, 1.2f}, {0, -0.6f}},
          {Form::Box, {1.8f, 1.0f}, {-0.3f, 0.5f}},
          {Form::Circle, {1.1f, 1.1f}, {-1.1f, -1.75f}},
          {Form::Circle, {1.1f, 1.1f}, {1.1f, -1.75f}},
          {Form::Star, {1.1f, 1.1f}, {2.4f, 2.2f}}}},
        {"Rocket",
         {{Form::Box, {1.4f, 2.6f}, {0, -0.4f}},
          {Form::Triangle, {1.4f, 1.2f}, {0, 1.5f}},
          {Form::Triangle, {1.0f, 1.0f}, {-1.2f, -1.2f}},
          {Form::Triangle, {1.0f, 1.0f}, {1.2f, -1.2f}},
          {Form::Star, {1.0f, 1.0f}, {0, -2.3f}}}},
    };
    return pictures;
}

const std::vector<PictureSpec>& HardPictures() {
    static const std::vector<PictureSpec> pictures{
        {"Train",
         {{Form::Box, {2.2f, 1.4f}, {-1.5f, -0.4f}},
          {Form::Box, {2.2f, 1.4f}, {1.2f, -0.4f}},
          {Form::Box, {1.2f, 1.2f}, {-2.0f, 0.9f}},
          {Form::Box, {0.5f, 0.8f}, {-0.8f, 0.7f}},
          {Form::Star, {1.0f, 1.0f}, {1.2f, 0.9f}},
          {Form::Circle, {0.8f, 0.8f}, {-2.1f, -1.5f}},
          {Form::Circle, {0.8f, 0.8f}, {-0.9f, -1.5f}},
          {Form::Circle, {0.8f, 0.8f}, {0.6f, -1.5f}},
          {Form::Circle, {0.8f, 0.8f}, {1.8f, -1.5f}},
          {Form::Triangle, {1.6f, 0.9f}, {-2.0f, 1.95f}}}},
    };
    return pictures;
}

// Eleven colours against at most ten shapes in a picture (the Train) leave a different one for
// each shape; a bigger picture would need more.
constexpr std::array<Color, 11> SHAPE_COLOURS = {Palette::Red,    Palette::Orange, Palette::Yellow, Palette::Lime,
                                                 Palette::Green,  Palette::Teal,   Palette::Sky,    Palette::Blue,
                                                 Palette::Violet, Palette::Pink,   Palette::Magenta};
constexpr std::array<Color, 5> BOARD_COLOURS = {Palette::Mint, Palette::Lavender, Palette::Peach, Palette::SkyBottom,
                                                Color{1.0f, 0.93f, 0.70f}};

// The form's signed distance in a picture of w x h pixels, `pad` pixels in from every edge.
Draw::Shape FormShape(Form form, float w, float h, float pad) {
    const Vector2 c{w / 2, h / 2};
    const float hw = w / 2 - pad, hh = h / 2 - pad;
    switch (form) {
        // The shorter half side is the radius, so a size that isn't square still gives a round
        // circle, centred in the picture.
        case Form::Circle: return [=](float x, float y) { return Draw::Circle(x, y, c, std::min(hw, hh)); };
        case Form::Box:
            return [=](float x, float y) { return Draw::RoundedBox(x, y, c.x, c.y, hw, hh, std::min(hw, hh) * 0.2f); };
        case Form::Triangle: {
            const std::array<Vector2, 3> corners{Vector2{pad, pad}, Vector2{w - pad, pad}, Vector2{w / 2, h - pad}};
            // Taking a little off the distance grows the triangle outwards by 0.15 of the pad and
            // softens its corners; the rest of the pad stays free for the outline.
            return [=](float x, float y) { return Draw::Polygon(x, y, corners) - pad * 0.15f; };
        }
        case Form::Star: {
            std::array<Vector2, 10> corners{};
            const float r = std::min(hw, hh);
            // Ten corners, 36 degrees apart, start at the top and alternate between the tips at r
            // and the notches at 0.45 r.
            for (int k = 0; k < 10; ++k) {
                const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
                const float d = k % 2 ? r * 0.45f : r;
                // The upper tip is r above the centre but the lower two only 0.81 r below it.
                // Moving everything down by 0.06 r gives 0.94 r and 0.87 r, so the star looks
                // centred.
                corners[static_cast<size_t>(k)] = {c.x + d * std::cos(a), c.y + d * std::sin(a) - r * 0.06f};
            }
            return [=](float x, float y) { return Draw::Polygon(x, y, corners); };
        }
    }
    // A positive distance everywhere means outside everywhere, so a form without a case above
    // paints nothing.
    return [](float, float) { return 1.0f; };
}

struct Pictures {
    std::shared_ptr<Engine::Sprite> shape, place;
};

// A white, shaded shape (tinted by the game) and its place: a soft dark hollow with a rim.
Pictures MakePictures(Form form, Vector2 size, float unit) {
    const float line = std::max(2.0f, Draw::OUTLINE * Kit::PixelScale());
    const float pad = line * 2;
    // At least 8 pixels each way, so that a very small size or scale can't give an empty image.
    const int w = std::max(8, static_cast<int>(size.x * unit)), h = std::max(8, static_cast<int>(size.y * unit));
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Image shape(w, h);
    Draw::PaintShaded(shape, Palette::White, FormShape(form, fw, fh, pad), {.outline = line, .shade = 0.16f});
    Image place(w, h);
    const Draw::Shape hollow = FormShape(form, fw, fh, pad);
    Draw::Paint(place, Palette::Outline.WithAlpha(0.16f), hollow);
    Draw::Paint(place, Palette::Outline.WithAlpha(0.45f),
                [=](float x, float y) { return Draw::Ring(hollow(x, y), line * 0.6f); });
    return {SceneKit::ImageSprite(std::move(shape), unit), SceneKit::ImageSprite(std::move(place), unit)};
}

// A warm glow around the board, shown when a picture is complete.
std::shared_ptr<Engine::Sprite> GlowSprite(float unit) {
    // The 1.6 extra is 0.8 on each side, the same as `edge` below, so the box in the middle is
    // exactly the board and the widest layer just reaches the picture's border.
    const Vector2 size{BOARD_SIZE.x + 1.6f, BOARD_SIZE.y + 1.6f};
    const int w = static_cast<int>(size.x * unit), h = static_cast<int>(size.y * unit);
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), edge = 0.8f * unit;
    const auto board = [=](float x, float y) {
        return Draw::RoundedBox(x, y, fw / 2, fh / 2, fw / 2 - edge, fh / 2 - edge, edge);
    };
    // Five faint layers, grown by 0.8, 0.64, 0.48, 0.32 and 0.16 units, lie over one another: all
    // five overlap next to the board and only one is left at the rim, which makes the glow fade
    // outwards.
    for (int k = 5; k >= 1; --k)
        Draw::Paint(img, Color{1.0f, 0.88f, 0.35f, 0.16f}, Draw::Grown(board, edge * static_cast<float>(k) / 5));
    return SceneKit::ImageSprite(std::move(img), unit);
}

// Builds one picture whole, with its light, places and waiting shapes, and returns it still
// inactive; showing it is left to the controller that Build hands it to.
PuzzleShape::PuzzleShapeItem* BuildPicture(const PictureSpec& spec, Engine::Camera& camera,
                                           const std::shared_ptr<Engine::Sprite>& glow) {
    const float unit = Kit::PixelsPerUnit(camera);
    auto* go = Engine::GameObject::Create("Picture " + spec.name);
    go->SetActive(false);
    auto* item = go->AddComponent<PuzzleShape::PuzzleShapeItem>();
    item->m_ColorForParts.assign(SHAPE_COLOURS.begin(), SHAPE_COLOURS.end());

    auto* light = Engine::GameObject::Create("Light", go->transform());
    // Order -9 is below the board's -5, so the board hides the middle of the glow and only its rim
    // shows. The two stars, at order 30, stand over the board's upper corners, above the shapes.
    SceneKit::AddSpriteObject(light->transform(), "Glow", {BOARD_CENTRE.x, BOARD_CENTRE.y, 2}, glow, -9);
    for (float x : {-1.0f, 1.0f}) {
        const auto star = Kit::InWorld(Kit::Picture("glowing-star", Kit::UnitsForWorld(camera, 1.2f)), camera);
        SceneKit::AddSpriteObject(light->transform(), "Star",
                                  {BOARD_CENTRE.x + x * (BOARD_SIZE.x / 2 - 0.2f), BOARD_CENTRE.y + BOARD_SIZE.y / 2 - 0.2f, 0},
                                  star, 30);
    }
    item->m_Light = light;

    // Places first, each shape then lists every place of its own form and size.
    std::vector<PuzzleShape::TargetZone*> zones;
    // The key compares the sizes as exact floats, so like shapes must be written with the same
    // numbers. In the Train the four 0.8 circles share one entry with four places, and the two 2.2
    // x 1.4 boxes share one with two.
    std::map<std::tuple<int, float, float>, std::vector<PuzzleShape::TargetZone*>> fits;
    std::vector<Pictures> looks;
    for (size_t i = 0; i < spec.shapes.size(); ++i) {
        const ShapeSpec& s = spec.shapes[i];
        looks.push_back(MakePictures(s.form, s.size, unit));
        auto* place =
            SceneKit::AddSpriteObject(go->transform(), "Place " + std::to_string(i),
                                      {BOARD_CENTRE.x + s.at.x, BOARD_CENTRE.y + s.at.y, 1}, looks.back().place, ZONE_ORDER);
        auto* box = place->gameObject()->AddComponent<Engine::BoxCollider2D>();
        box->isTrigger = true;
        // Much smaller than most places: with the shape's trigger of radius 0.3, the two touch
        // along an axis only while their centres are within 0.3 + 0.3 = 0.6. The closest like
        // places, two of the Train's wheels, are 1.2 apart, so a shape doesn't settle between
        // them.
        box->size = {0.6f, 0.6f};
        auto* zone = place->gameObject()->AddComponent<PuzzleShape::TargetZone>();
        zones.push_back(zone);
        fits[{static_cast<int>(s.form), s.size.x, s.size.y}].push_back(zone);
    }
    // The shapes wait in two columns, left and right in turn, each column stacked about the middle.
    float columnHeight[2] = {-WAIT_GAP, -WAIT_GAP};
    // Starting from minus one gap leaves gaps only between shapes. The House's left column holds
    // 2.4 and 1.3: -0.4 + 2.8 + 1.7 = 4.1.
    for (size_t i = 0; i < spec.shapes.size(); ++i) columnHeight[i % 2] += spec.shapes[i].size.y + WAIT_GAP;
    // `next` is the top edge of the next shape in each column. For that 4.1 column it starts at
    // -1.2 + 2.05 = 0.85, puts the centres at -0.35 and -2.6, and ends at -3.25, as far below the
    // middle as it began above.
    float next[2] = {WAIT_MIDDLE + columnHeight[0] / 2, WAIT_MIDDLE + columnHeight[1] / 2};
    for (size_t i = 0; i < spec.shapes.size(); ++i) {
        const ShapeSpec& s = spec.shapes[i];
        const float side = i % 2 ? 1.0f : -1.0f;
        const float y = next[i % 2] - s.size.y / 2;
        next[i % 2] -= s.size.y + WAIT_GAP;
        auto* look = SceneKit::AddSpriteObject(go->transform(), "Shape " + std::to_string(i), {side * COLUMN_X, y, 0},
                                               looks[i].shape, SHAPE_ORDER);
        auto* shapeObject = look->gameObject();
        auto* trigger = shapeObject->AddComponent<Engine::CircleCollider2D>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        // The finger takes the shape anywhere on it; the grip is a child, so only the small trigger
        // at the centre decides where the shape settles.
        auto* grip = Engine::GameObject::Create("Grip", shapeObject->transform())->AddComponent<Engine::BoxCollider2D>();
        // Thin shapes get a grip of at least 0.9 each way, so the Train's 0.5 x 0.8 box is as easy
        // to take as a wheel. The lowest shapes are 0.8 high and gain just 0.05 above and below,
        // well within the 0.4 gap, so neighbouring grips don't overlap.
        grip->size = {std::max(0.9f, s.size.x), std::max(0.9f, s.size.y)};
        auto* drag = shapeObject->AddComponent<PlayIC::DragNDrop2D>();
        drag->m_Camera = &camera;
        auto* part = shapeObject->AddComponent<PuzzleShape::PuzzlePart>();
        part->m_SpriteRenderer = look;
        part->m_DragNDrop2D = drag;
        part->m_SortingOrder = SHAPE_ORDER;
        // The first loop filled this entry under the same key, so the list has at least the
        // shape's own place. This is why all places must exist before the first shape is made:
        // otherwise early shapes would miss the places of later twins.
        for (auto* zone : fits[{static_cast<int>(s.form), s.size.x, s.size.y}]) part->m_TargetZone.emplace_back(zone);
        item->m_PuzzleParts.emplace_back(part);
    }
    return item;
}

// The camera comes first because every sprite here is sized from its pixels per world unit.
void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, HALF_WIDTH);
    Kit::AddBackground(
        camera, {.clouds = 3, .sun = true, .seed = 11, .props = {{"scenery/Bush", -860, 120}, {"scenery/Bush", 880, 110}}});
    const float unit = Kit::PixelsPerUnit(*camera);

    // The panel is white so that a colour from the controller's list can tint it.
    auto* board = SceneKit::AddSpriteObject(
        nullptr, "Board", {BOARD_CENTRE.x, BOARD_CENTRE.y, 3},
        Kit::InWorld(Kit::PanelSprite({Kit::UnitsForWorld(*camera, BOARD_SIZE.x), Kit::UnitsForWorld(*camera, BOARD_SIZE.y)},
                                      Palette::White, Palette::White),
                     *camera),
        -5);

    auto* splashObject = Engine::GameObject::Create("Splash");
    splashObject->transform()->SetPosition({BOARD_CENTRE.x, BOARD_CENTRE.y + 1, 0});
    auto* splash = splashObject->AddComponent<Engine::ParticleSystem>();
    // A burst of 24 and then 30 a second for one second make about 54 stars. The sprite is made at
    // the starting size, 0.7, and the stars only shrink from there; order 60 keeps them above
    // everything else placed on the board.
    splash->main = {.burstCount = 24,
                    .rateOverTime = 30,
                    .duration = 1,
                    .startLifetime = 1.2f,
                    .minSpeed = 2.5f,
                    .maxSpeed = 6,
                    .gravity = {0, -4},
                    .startSize = 0.7f,
                    .endSize = 0.2f,
                    .colors = {Palette::Yellow, Palette::Orange, Palette::Pink, Palette::Sky, Palette::Lime},
                    .sprite = Kit::InWorld(Kit::Picture("star", Kit::UnitsForWorld(*camera, 0.7f)), *camera),
                    .sortingOrder = 60};

    // One glow serves all the pictures, since it depends on the board and the scale and not on the
    // shapes.
    const auto glow = GlowSprite(unit);
    auto* controller = Engine::GameObject::Create("Puzzle Shape")->AddComponent<PuzzleShape::PuzzleShapeController>();
    for (const auto& spec : NormalPictures()) controller->m_Puzzles.emplace_back(BuildPicture(spec, *camera, glow));
    for (const auto& spec : HardPictures()) controller->m_HardPuzzles.emplace_back(BuildPicture(spec, *camera, glow));
    controller->m_BGSpriteRenderer = board;
    controller->m_BGColors.assign(BOARD_COLOURS.begin(), BOARD_COLOURS.end());
    controller->m_CompleteSplash = splash;

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Violet);
}

}  // namespace

void RegisterPuzzleShape() { Engine::SceneManager::Register("PuzzleShape", Build); }

}  // namespace Content::Scenes
