/*
 * Builds the scene of a card-pairs game, painting card faces and backs at run time and handing
 * them, with pictures, sounds and backgrounds, to a MatchTwoGame. Build makes the camera first,
 * because Measure turns its scale into the pixel size that CardShape, FaceSprite and BackSprite
 * all work from. The table in Locations() holds what differs from place to place. The game object
 * stays inactive while its fields are filled and is switched on after the last of them.
 */
#include "content/scenes/MatchTwo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/PauseControls.h"
#include "content/templates/MatchTwoCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "games/matchtwo/MatchTwoGame.h"
#include "games/matchtwo/MatchTwoObject.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;

constexpr float LARGEST_SCALE = 2.3f;  // the first game's cards; the pictures are made for them
constexpr float PICTURE_PART = 0.7f;   // of the card's width

enum class Motif { Flower, Bubbles, Heart };

struct Location {
    Kit::Scenery scenery;
    Color back;
    Motif motif;
    std::vector<const char*> pictures;
    const char* sound;
};

// The table is made on the first call and then kept, so the references Build walks over stay
// valid. Its row order is the order in which the places enter the game's list.
const std::array<Location, 3>& Locations() {
    static const std::array<Location, 3> locations{{
        {{.clouds = 3, .seed = 12, .props = {{"scenery/Tree", -760, 300}, {"scenery/House", 740, 260}}},
         Palette::Green,
         Motif::Flower,
         {"cow", "pig", "horse", "sheep", "chicken", "duck", "rabbit"},
         "MatchTwo Birds"},
        {{.ground = Kit::Ground::Beach, .clouds = 2, .seed = 21},
         Palette::Blue,
         Motif::Bubbles,
         {"fish", "octopus", "crab", "whale", "dolphin", "turtle", "seal"},
         "MatchTwo Sea"},
        {{.clouds = 4,
          .sun = false,
          .seed = 33,
          .props = {{"scenery/Tree", -800, 320}, {"scenery/Tree", -560, 240}, {"scenery/Tree", 780, 300}}},
         Palette::Orange,
         Motif::Heart,
         {"apple", "banana", "strawberry", "cherries", "grapes", "watermelon", "pear"},
         "MatchTwo Orchard"},
    }};
    return locations;
}

// The card's faces, drawn at the pixels they take on screen in the first game.
struct CardPixels {
    int w, h;
    float unit;  // picture pixels per world unit
    float line;  // outline width in pixels
};

// With 100 screen pixels per world unit the density is 230, so a card 1 unit wide gets 230 pixels.
// Shown at 230 pixels per unit the sprite still measures 1 unit, and at scale 2.3 one picture
// pixel covers one screen pixel. The lower limits keep a tiny window from giving an empty image or
// a vanishing outline.
CardPixels Measure(const Engine::Camera& camera) {
    const float unit = Kit::PixelsPerUnit(camera) * LARGEST_SCALE;
    return {std::max(8, static_cast<int>(std::lround(Templates::MATCH_TWO_CARD_SIZE.x * unit))),
            std::max(8, static_cast<int>(std::lround(Templates::MATCH_TWO_CARD_SIZE.y * unit))), unit,
            std::max(1.5f, Draw::OUTLINE * Kit::PixelScale())};
}

Draw::Shape CardShape(const CardPixels& px, float inset = 0) {
    // Room is left at the image border for half the outline and one more pixel. With w = 200, a
    // line of 4 and no inset, the half width is 100 - 2 - 1 = 97.
    const float hw = static_cast<float>(px.w) / 2 - px.line / 2 - 1 - inset,
                hh = static_cast<float>(px.h) / 2 - px.line / 2 - 1 - inset;
    const float cx = static_cast<float>(px.w) / 2, cy = static_cast<float>(px.h) / 2;
    // The radius shrinks along with the inset, which keeps inner and outer corners parallel: at w
    // = 200 the outer radius is 32, and an inset of 14 gives 18.
    const float radius = std::max(2.0f, static_cast<float>(px.w) * 0.16f - inset);
    // Captured by value, since the shape is called after these locals are gone.
    return [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, radius); };
}

// A face background: a light card inside a coloured rim.
std::shared_ptr<Engine::Sprite> FaceSprite(const CardPixels& px, Color rim) {
    Image img(px.w, px.h);
    const float band = static_cast<float>(px.w) * 0.07f;
    Draw::PaintShaded(img, rim, CardShape(px), {.outline = px.line, .highlight = 0.3f});
    // Painted second and 7% of the width further in, so only a band of the rim stays visible
    // around it.
    Draw::PaintOutlined(img, Palette::Cream, CardShape(px, band), px.line * 0.5f, Draw::Darker(rim, 0.25f));
    return SceneKit::ImageSprite(std::move(img), px.unit);
}

// The back every card of a location shares: the location's colour, a pattern of dots and a motif.
std::shared_ptr<Engine::Sprite> BackSprite(const CardPixels& px, Color colour, Motif motif) {
    Image img(px.w, px.h);
    const auto card = CardShape(px);
    Draw::PaintShaded(img, colour, card, {.outline = px.line, .highlight = 0.35f});
    const float w = static_cast<float>(px.w), h = static_cast<float>(px.h);
    const Color light = Draw::Lighter(colour, 0.35f);
    const float inset = w * 0.09f;
    Draw::Paint(img, light, [inner = CardShape(px, inset), width = std::max(1.5f, w * 0.015f)](float x, float y) {
        return Draw::Ring(inner(x, y), width);
    });
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            // Columns run from 0.18 to 0.82 of the width and rows from 0.13 to about 0.87 of the
            // height, which centres the pattern.
            const Vector2 at{w * (0.18f + 0.16f * static_cast<float>(col)), h * (0.13f + 0.124f * static_cast<float>(row))};
            // The bubbles reach furthest of the motifs, about 1.35 r or 0.32 w from the centre,
            // just inside this limit.
            if (std::hypot(at.x - w / 2, at.y - h / 2) < w * 0.34f) continue;  // room for the motif
            Draw::Paint(img, light.WithAlpha(0.7f), [at, r = w * 0.025f](float x, float y) { return Draw::Circle(x, y, at, r); });
        }
    const Vector2 c{w / 2, h / 2};
    const float r = w * 0.24f;
    // The shape starts empty and the switch has no default, so a new Motif needs a case that fills
    // it before it is painted below.
    Draw::Shape shape;
    Color fill = Palette::White;
    switch (motif) {
        case Motif::Flower:
            shape = [c, r](float x, float y) {
                float d = Draw::Circle(x, y, c, r * 0.38f);
                for (int p = 0; p < 6; ++p) {
                    // A sixth of a turn in radians. Petal centres lie 0.62 r out and 0.62 r apart
                    // with a radius of 0.38 r, so neighbours overlap and the flower ends at r.
                    const float a = static_cast<float>(p) * 1.0472f;
                    d = Draw::Union(
                        d, Draw::Circle(x, y, {c.x + r * 0.62f * std::cos(a), c.y + r * 0.62f * std::sin(a)}, r * 0.38f));
                }
                return d;
            };
            fill = Palette::Yellow;
            break;
        case Motif::Bubbles:
            shape = [c, r](float x, float y) {
                return Draw::Union(Draw::Union(Draw::Circle(x, y, c, r * 0.6f),
                                               Draw::Circle(x, y, {c.x + r * 0.7f, c.y + r * 0.75f}, r * 0.32f)),
                                   Draw::Circle(x, y, {c.x - r * 0.65f, c.y - r * 0.8f}, r * 0.24f));
            };
            fill = Palette::Mint;
            break;
        case Motif::Heart:
            shape = [c, r](float x, float y) {
                // The point's top edge runs through the lobes' centres, so no seam shows inside.
                const std::array<Vector2, 3> tip{Vector2{c.x - r * 0.9f, c.y + r * 0.3f}, Vector2{c.x + r * 0.9f, c.y + r * 0.3f},
                                                 Vector2{c.x, c.y - r * 0.95f}};
                return Draw::Union(Draw::Union(Draw::Circle(x, y, {c.x - r * 0.4f, c.y + r * 0.3f}, r * 0.52f),
                                               Draw::Circle(x, y, {c.x + r * 0.4f, c.y + r * 0.3f}, r * 0.52f)),
                                   Draw::Polygon(x, y, tip));
            };
            fill = Palette::Red;
            break;
    }
    Draw::PaintShaded(img, fill, shape, {.outline = px.line * 0.8f, .halfSize = {r, r}});
    return SceneKit::ImageSprite(std::move(img), px.unit);
}

void Build() {
    // The widest grid (five pairs) keeps clear of the sides in a window taller than wide too.
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 6.3f);

    const CardPixels px = Measure(*camera);
    auto* gameObject = Engine::GameObject::Create("MatchTwoGame");
    gameObject->SetActive(false);  // starts once the scene is whole
    auto* game = gameObject->AddComponent<MathTwoGames::MatchTwoGame>();
    game->m_Camera = camera;
    auto* center = Engine::GameObject::Create("Cards");
    center->transform()->SetPosition({0, -0.35f, 0});
    game->m_Center = center->transform();
    // One hidden card serves as the pattern for the others. If it can't be made, the game's prefab
    // field is left as it was.
    auto* prefab = Engine::Resources::Instantiate(Templates::MATCH_TWO_CARD_TEMPLATE);
    if (prefab) {
        prefab->SetActive(false);
        game->m_MatchTwoObjectPrefab = prefab->GetComponent<MathTwoGames::MatchTwoObject>();
    }

    // The same scale is passed to InWorld below, so the two have to change together.
    const float pictureUnits = Kit::UnitsForWorld(*camera, Templates::MATCH_TWO_CARD_SIZE.x * PICTURE_PART * LARGEST_SCALE);
    for (const Location& look : Locations()) {
        MathTwoGames::MatchTwoGame::GameLocation location;
        // Each background starts hidden, otherwise the three would lie on top of each other.
        auto* background = Kit::AddBackground(camera, look.scenery);
        background->SetActive(false);
        location.m_LocationBG = background;
        location.m_CardLogo = BackSprite(px, look.back, look.motif);
        // A name that yields no picture is skipped, so a place can end up with fewer than its
        // seven.
        for (const char* name : look.pictures)
            if (auto picture = Kit::Picture(name, pictureUnits))
                location.m_Pictures.push_back(Kit::InWorld(picture, *camera, LARGEST_SCALE));
        location.m_Sound = look.sound;
        game->m_GamesLocations.push_back(std::move(location));
    }
    // The rims belong to no single place. They use the same CardPixels as the backs, so both sides
    // of a card match in size.
    for (Color rim : {Palette::Yellow, Palette::Pink, Palette::Sky, Palette::Lime, Palette::Lavender})
        game->m_PictureBGVariants.push_back(FaceSprite(px, rim));
    gameObject->SetActive(true);

    // A way back to the games and a pause for the grown-ups (opened by Escape too).
    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Blue);
}

}  // namespace

void RegisterMatchTwo() { Engine::SceneManager::Register("MatchTwo", Build); }

}  // namespace Content::Scenes
