/*
 * Builds the bubble-popping scene in code: it draws the bubble, note and sheep pictures, wraps
 * them in templates, and lays out the objects the game's components work on. Build runs the whole
 * setup in order. It makes the camera first, because picture sizes come from it, then registers
 * the templates, and then creates the emitter, the controller, the three locations and the sheep
 * spawner. Components refer to templates by name, so a bubble's look reaches its location as a
 * string. The order of the list in Looks ties a template to its location, and both sides count
 * through it from zero.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/toys/MusicToys.h"
#include "content/templates/FireworkBursts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "music/banks/MusicInstrument.h"
#include "music/bubbles/MusicBubble.h"
#include "music/bubbles/MusicBubbleEmitter.h"
#include "music/bubbles/MusicBubbleGameController.h"
#include "music/bubbles/MusicBubbleLocation.h"
#include "music/bubbles/MusicBubbleWithSomething.h"
#include "music/bubbles/SheepSpawner.h"
#include "music/notes/NoteSheet.h"
#include "shell/playcomponents/MouseEvents.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;

// Each location has its own bubbles, in its own colours.
std::string BubbleTemplate(size_t location) { return "MusicBubble/Bubble " + std::to_string(location); }
constexpr const char* POP_TEMPLATE = "MusicBubble/Pop";
constexpr const char* SHEEP_TEMPLATE = "MusicBubble/Sheep";
constexpr float BUBBLE_DIAMETER = 1.3f;  // world units at power 0; a power-3 bubble is twice that
constexpr float SHEEP_WIDTH = 2.6f;      // world units
// These names are file names under "Melodies/". One that does not load is left out of the
// controller's list.
constexpr std::array<const char*, 10> MELODIES = {"TwinkleTwinkle",    "MaryHadALittleLamb", "HotCrossBuns", "LondonBridge",
                                                  "RowRowRowYourBoat", "JingleBells",        "LightlyRow",   "OldMacDonald",
                                                  "ThisOldMan",        "BrahmsLullaby"};
// The order instruments join: the xylophone first, the piano under it, the music box last.
constexpr std::array<const char*, 3> BANKS = {"Instruments/Xylophone", "Instruments/Piano", "Instruments/MusicBox"};

// The resolution a picture is drawn at. Sprites are created with the same unit, so a shape
// covering unit pixels shows as one world unit however finely it is drawn.
struct Pixels {
    float unit;  // picture pixels per world unit
    // Base outline width in picture pixels; the shapes use fractions of it, so their outlines keep
    // their proportions.
    float line;
};

// Everything in a bubble is drawn white (or nearly) and tinted by its renderer's colour.
struct BubbleArt {
    // Three layers laid over one another: the disc with its rim, a crescent of light, and two
    // small bright spots.
    std::shared_ptr<Engine::Sprite> body, lightIn, lightOut;
    // The template shows front() at first, so this list must not be empty.
    std::vector<std::shared_ptr<Engine::Sprite>> notes;
};

// Every layer is drawn on a square of the same side around the same centre, so the renderers line
// up with no offsets. Picture y grows upwards here: adding to y moves a shape towards the top.
BubbleArt MakeBubbleArt(const Pixels& px) {
    // At least 16 pixels, so a tiny screen still gets a drawable image. At 200 pixels per unit the
    // side is 1.3 * 200 = 260.
    const int side = std::max(16, static_cast<int>(BUBBLE_DIAMETER * px.unit));
    const float s = static_cast<float>(side);
    const Vector2 c{s / 2, s / 2};
    const float r = s / 2 - px.line - 1;
    BubbleArt art;
    {
        Image img(side, side);
        const auto disc = [c, r](float x, float y) { return Draw::Circle(x, y, c, r); };
        Draw::Paint(img, Color{1, 1, 1, 0.3f}, disc);
        // Adding w to the distance moves the ring's middle from the disc's edge to w inside it, so
        // the bright rim lies within the bubble.
        Draw::Paint(img, Color{1, 1, 1, 0.85f},
                    [disc, w = r * 0.09f](float x, float y) { return Draw::Ring(disc(x, y) + w, w); });
        // The dark line is centred on the edge itself and painted last, so it stays visible over
        // the rim.
        Draw::Paint(img, Palette::Outline.WithAlpha(0.55f),
                    [disc, w = px.line * 0.4f](float x, float y) { return Draw::Ring(disc(x, y), w); });
        art.body = SceneKit::ImageSprite(std::move(img), px.unit);
    }
    {
        Image img(side, side);
        // A crescent of light along the upper left of the rim.
        Draw::Paint(img, Color{1, 1, 1, 0.8f}, [c, r](float x, float y) {
            // The cut-out circle is shifted to the lower right by 0.14r on both axes, about 0.2r
            // along the diagonal. At the upper left the light is 0.8r - (0.74r - 0.2r) = 0.26r
            // thick; at the lower right the cut reaches past 0.8r and nothing is left.
            return Draw::Cut(Draw::Circle(x, y, c, r * 0.8f), Draw::Circle(x, y, {c.x + r * 0.14f, c.y - r * 0.14f}, r * 0.74f));
        });
        art.lightIn = SceneKit::ImageSprite(std::move(img), px.unit);
    }
    {
        Image img(side, side);
        Draw::Paint(img, Palette::White, [c, r](float x, float y) {
            // An oval and a smaller dot above it, both at the upper left, on the same side as the
            // crescent.
            return Draw::Union(Draw::Ellipse(x, y, {c.x - r * 0.45f, c.y + r * 0.5f}, {r * 0.16f, r * 0.1f}),
                               Draw::Circle(x, y, {c.x - r * 0.2f, c.y + r * 0.66f}, r * 0.06f));
        });
        art.lightOut = SceneKit::ImageSprite(std::move(img), px.unit);
    }
    // Notes: a crotchet, a quaver and two beamed quavers.
    const float u = r / 4;
    // The size is a parameter, not a capture, because the beamed pair uses smaller heads. The
    // returned function holds copies of at and u, so it stays valid after this call ends.
    const auto head = [](Vector2 at, float u) {
        return [at, u](float x, float y) { return Draw::Ellipse(x, y, at, {u * 0.95f, u * 0.7f}); };
    };
    const auto stem = [](Vector2 at, float u) {
        return [at, u](float x, float y) {
            // The stem stands 0.8u right of the head's centre, just inside the head's half-width
            // of 0.95u, so the two shapes overlap without a gap.
            return Draw::Capsule(x, y, {at.x + u * 0.8f, at.y + u * 0.1f}, {at.x + u * 0.8f, at.y + u * 3.6f}, u * 0.2f);
        };
    };
    // The shapes are called in the loop below, after their blocks have closed, so their lambdas
    // must capture by value.
    std::vector<Draw::Shape> shapes;
    {
        // Lowering the head by 1.5u centres the whole note: it reaches 1.5u + 0.7u = 2.2u below
        // the middle and 3.6u + 0.2u - 1.5u = 2.3u above it. As u is r / 4, that is about 0.58r,
        // well inside the rim.
        const Vector2 at{c.x - u * 0.4f, c.y - u * 1.5f};
        shapes.emplace_back([h = head(at, u), st = stem(at, u)](float x, float y) { return Draw::Union(h(x, y), st(x, y)); });
    }
    {
        const Vector2 at{c.x - u * 0.8f, c.y - u * 1.5f};
        // The same offsets as the stem's upper end, so the flag starts at its tip. If the stem
        // changes, this must follow.
        const Vector2 top{at.x + u * 0.8f, at.y + u * 3.6f};
        shapes.emplace_back([h = head(at, u), st = stem(at, u), top, u](float x, float y) {
            const float flag = Draw::Capsule(x, y, top, {top.x + u * 1.1f, top.y - u * 1.4f}, u * 0.28f);
            return Draw::Union(Draw::Union(h(x, y), st(x, y)), flag);
        });
    }
    {
        // The right head sits 0.5u higher than the left one, which gives the beam its upward
        // slope.
        const Vector2 a{c.x - u * 1.7f, c.y - u * 1.6f}, b{c.x + u * 0.9f, c.y - u * 1.1f};
        shapes.emplace_back([ha = head(a, u * 0.85f), hb = head(b, u * 0.85f), sa = stem(a, u * 0.85f), sb = stem(b, u * 0.85f),
                             a, b, u](float x, float y) {
            // The beam joins the two stem tips. Its offsets are the stem's own, scaled by the 0.85
            // used for this pair: 0.8 * 0.85 = 0.68 and 3.6 * 0.85 = 3.06.
            const float beam =
                Draw::Capsule(x, y, {a.x + u * 0.68f, a.y + u * 3.06f}, {b.x + u * 0.68f, b.y + u * 3.06f}, u * 0.32f);
            return Draw::Union(Draw::Union(Draw::Union(ha(x, y), hb(x, y)), Draw::Union(sa(x, y), sb(x, y))), beam);
        });
    }
    for (const auto& shape : shapes) {
        Image img(side, side);
        Draw::PaintOutlined(img, Palette::White, shape, px.line * 0.8f);
        art.notes.push_back(SceneKit::ImageSprite(std::move(img), px.unit));
    }
    return art;
}

// Draws a sheep facing left, from back to front: legs, wool, head, eyes, and a tuft on the head.
// Later layers cover earlier ones, so the order of the paint calls matters.
std::shared_ptr<Engine::Sprite> MakeSheepSprite(const Pixels& px) {
    const int w = std::max(16, static_cast<int>(SHEEP_WIDTH * px.unit)),
              h = std::max(16, static_cast<int>(SHEEP_WIDTH * 0.7f * px.unit));
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Image img(w, h);
    const float r = fh * 0.2f;
    // The puffs are closer together than their diameter, so their union is one woolly outline
    // rather than separate balls.
    const std::array<Vector2, 8> puffs{Vector2{fw * 0.36f, fh * 0.58f}, {fw * 0.52f, fh * 0.66f}, {fw * 0.68f, fh * 0.6f},
                                       {fw * 0.78f, fh * 0.46f},        {fw * 0.66f, fh * 0.36f}, {fw * 0.48f, fh * 0.34f},
                                       {fw * 0.32f, fh * 0.4f},         {fw * 0.52f, fh * 0.5f}};
    const auto wool = [puffs, r](float x, float y) {
        // A distance far outside any shape, so the first union simply yields the first puff.
        float d = 1e9f;
        for (const auto& p : puffs) d = Draw::Union(d, Draw::Circle(x, y, p, r));
        return d;
    };
    const Color face{0.36f, 0.33f, 0.42f, 1};
    // Legs come first so that the wool painted next hides their upper ends, which start at 0.3 of
    // the height.
    for (float lx : {0.4f, 0.5f, 0.62f, 0.72f})
        Draw::PaintOutlined(
            img, face,
            [=](float x, float y) {
                return Draw::Capsule(x, y, {fw * lx, fh * 0.3f}, {fw * lx, fh * 0.1f}, fh * 0.035f);
            },
            px.line * 0.6f);
    Draw::PaintShaded(img, Palette::White, wool, {.outline = px.line * 0.8f, .shade = 0.1f, .halfSize = {fw * 0.3f, fh * 0.25f}});
    const Vector2 head{fw * 0.2f, fh * 0.52f};
    Draw::PaintOutlined(
        img, face,
        [head, fh](float x, float y) {
            return Draw::Ellipse(x, y, head, {fh * 0.13f, fh * 0.16f});
        },
        px.line * 0.8f);
    Draw::Paint(img, Palette::White, [head, fh](float x, float y) {
        return Draw::Union(Draw::Circle(x, y, {head.x - fh * 0.05f, head.y + fh * 0.04f}, fh * 0.03f),
                           Draw::Circle(x, y, {head.x + fh * 0.04f, head.y + fh * 0.04f}, fh * 0.03f));
    });
    Draw::PaintShaded(img, Palette::White,
                      [head, fh](float x, float y) {
                          // The larger tuft is centred 0.17fh above the head's middle while the
                          // head's half-height is 0.16fh, so it straddles the top edge of the
                          // head.
                          return Draw::Union(Draw::Circle(x, y, {head.x + fh * 0.02f, head.y + fh * 0.17f}, fh * 0.07f),
                                             Draw::Circle(x, y, {head.x + fh * 0.1f, head.y + fh * 0.13f}, fh * 0.06f));
                      },
                      {.outline = px.line * 0.6f, .highlight = 0});
    return SceneKit::ImageSprite(std::move(img), px.unit);
}

// One location's appearance. The same entry supplies the background in Build and the colours in
// the bubble template.
struct Look {
    Kit::Scenery scenery;
    std::vector<Color> bubbles;
    // Left empty, the location gets plain bubbles.
    std::vector<const char*> somethings;  // pictures a bubble may carry instead of its note
};

// The list is built on the first call and lives until exit, so callers may keep references into
// it. Adding an entry also means changing the array's size, while both loops over it adapt by
// themselves.
const std::array<Look, 3>& Looks() {
    static const std::array<Look, 3> looks{{
        {{.clouds = 1, .seed = 41, .props = {{"scenery/Tree", -780, 280}, {"scenery/House", 760, 240}}},
         {Palette::Sky, Palette::Pink, Palette::Yellow, Palette::Lime, Palette::Violet, Palette::Orange}},
        {{.ground = Kit::Ground::Beach, .clouds = 1, .seed = 52},
         {Palette::Teal, Palette::Mint, Palette::Pink, Palette::Lavender, Palette::Sky},
         {"fish", "octopus", "crab", "turtle", "dolphin"}},
        {{.skyTop = Palette::Lavender,
          .clouds = 0,
          .seed = 63,
          .props = {{"scenery/Tree", -820, 320}, {"scenery/Tree", 820, 300}}},
         {Palette::Magenta, Palette::Yellow, Palette::Sky, Palette::Orange, Palette::Lime}},
    }};
    return looks;
}

void RegisterBubbleTemplates(const Engine::Camera& camera) {
    // The pictures are made for the biggest bubble on this screen.
    const Pixels px{Kit::PixelsPerUnit(camera) * 2, std::max(1.5f, Draw::OUTLINE * Kit::PixelScale() * 1.2f)};
    // Shared ownership lets the three bubble templates use one set of pictures and keeps it alive
    // as long as a template holds it.
    auto art = std::make_shared<BubbleArt>(MakeBubbleArt(px));
    // A carried picture takes 0.62 of the bubble's diameter, which leaves the rim visible around
    // it.
    const float pictureSide = Kit::UnitsForWorld(camera, BUBBLE_DIAMETER * 0.62f);
    for (size_t i = 0; i < Looks().size(); ++i) {
        std::vector<std::shared_ptr<Engine::Sprite>> pictures;
        // Pictures that fail to load are skipped. The factor 2 appears in both calls and must stay
        // the same in both: the picture is made twice as large and then brought back to its size
        // in the world.
        for (const char* name : Looks()[i].somethings)
            if (auto picture = Kit::Picture(name, pictureSide * 2)) pictures.push_back(Kit::InWorld(picture, camera, 2));
        Engine::Resources::RegisterTemplate(
            BubbleTemplate(i), [art, pictures, colours = Looks()[i].bubbles](Engine::Transform* parent) {
                auto* go = Engine::GameObject::Create("Music Bubble", parent);
                MusicBubbleGame::MusicBubble* bubble = nullptr;
                // The choice depends on what was loaded, not on what the look asks for: if none of
                // the pictures loads, the location falls back to plain bubbles.
                if (pictures.empty()) {
                    bubble = go->AddComponent<MusicBubbleGame::MusicBubble>();
                } else {
                    auto* carrier = go->AddComponent<MusicBubbleGame::MusicBubbleWithSomething>();
                    // Every picture becomes a child of its own and is handed to the carrier, so a
                    // single bubble holds the full set to choose from.
                    for (const auto& picture : pictures) {
                        auto* thing = Engine::GameObject::Create("Something", go->transform());
                        auto* something = thing->AddComponent<MusicBubbleGame::SomethingInBubble>();
                        auto* sr = thing->AddComponent<Engine::SpriteRenderer>();
                        sr->SetSprite(picture);
                        something->m_Sprites.emplace_back(sr);
                        carrier->m_Somethings.emplace_back(something);
                    }
                    bubble = carrier;
                }
                // Adds one picture as a child of the bubble, so it moves and scales with the
                // bubble while keeping its own tint.
                const auto layer = [go](const char* name, const std::shared_ptr<Engine::Sprite>& sprite) {
                    auto* sr = Engine::GameObject::Create(name, go->transform())->AddComponent<Engine::SpriteRenderer>();
                    sr->SetSprite(sprite);
                    return sr;
                };
                bubble->m_NoteSpriteRenderer = layer("Note", art->notes.front());
                bubble->m_BubbleSpriteRenderer = layer("Bubble", art->body);
                bubble->m_LightInSpriteRenderer = layer("Light In", art->lightIn);
                bubble->m_LightOutSpriteRenderer = layer("Light Out", art->lightOut);
                bubble->m_NotesSprite = art->notes;
                bubble->m_BubbleColors = colours;
                bubble->m_NoteColors = {Palette::Red,   Palette::Blue,   Palette::Violet,
                                        Palette::Green, Palette::Orange, Palette::Magenta};
                // 0.65 units, the half-width of the bubble picture at scale 1, so the touch area
                // matches what is drawn.
                go->AddComponent<Engine::CircleCollider2D>()->radius = BUBBLE_DIAMETER / 2;
                // A finger down on a bubble pops it at once.
                auto* pointer = go->AddComponent<MouseEvents>();
                // The listener keeps a Ref instead of the raw pointer and asks it on every press,
                // so a press after the bubble is gone does nothing.
                const Engine::Ref<MusicBubbleGame::MusicBubble> self = bubble;
                pointer->OnMouseDownEvent.AddListener([self] {
                    if (auto* b = self.Get()) b->OnClick();
                });
                return go;
            });
    }
    // A single burst of shrinking sparks that gravity bends downwards. The emitter gets this
    // template by name in Build.
    Engine::Resources::RegisterTemplate(POP_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Pop", parent);
        auto* particles = go->AddComponent<Engine::ParticleSystem>();
        particles->main = {.burstCount = 14,
                           .duration = 0.1f,
                           .startLifetime = 0.55f,
                           .minSpeed = 2,
                           .maxSpeed = 4.5f,
                           .gravity = {0, -3},
                           .startSize = 0.32f,
                           .endSize = 0.05f,
                           .colors = {Palette::White, Palette::Yellow, Palette::Sky, Palette::Pink},
                           .sprite = Templates::SparkSprite(),
                           .sortingOrder = 30000};
        return go;
    });
    // A sheep needs less spare resolution than a bubble: nothing here doubles its size, so 1.25 is
    // enough where the bubbles use 2.
    auto sheep = MakeSheepSprite({Kit::PixelsPerUnit(camera) * 1.25f, std::max(1.5f, Draw::OUTLINE * Kit::PixelScale())});
    Engine::Resources::RegisterTemplate(SHEEP_TEMPLATE, [sheep](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Sheep", parent);
        auto* cloud = go->AddComponent<MusicBubbleGame::SheepCloud>();
        cloud->m_Root = go->transform();
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(sheep);
        sr->sortingOrder = -500;
        return go;
    });
}

// Templates must be registered before play starts, since the emitter, locations and sheep spawner
// hold only their names.
void Build() {
    auto* camera = SceneKit::MakeWorldCamera(Palette::SkyTop);
    const float halfH = camera->orthographicSize, halfW = halfH * camera->aspect();
    RegisterBubbleTemplates(*camera);

    // The emitter's area covers the view and the spawn points below it; a bubble leaving it is free.
    auto* emitterObject = Engine::GameObject::Create("Music Bubble Emitter");
    auto* area = emitterObject->AddComponent<Engine::BoxCollider2D>();
    area->isTrigger = true;
    // With halfH at 5 the area is 18 high and reaches 9 below the middle, while bubbles start at
    // -6.6. They therefore begin inside it and cannot count as having left. Moving the spawn
    // points lower needs a taller area.
    area->size = {2 * halfW + 6, 2 * halfH + 8};
    auto* emitter = emitterObject->AddComponent<MusicBubbleGame::MusicBubbleEmitter>();
    emitter->m_ParticlePrefab = POP_TEMPLATE;

    auto* controller =
        Engine::GameObject::Create("Music Bubble Game")->AddComponent<MusicBubbleGame::MusicBubbleGameController>();
    controller->m_Emitter = emitter;
    for (const char* name : MELODIES)
        if (auto sheet = MusicalInstruments::NoteSheet::Load(std::string("Melodies/") + name))
            controller->m_Compositions.push_back(sheet);
    // The order is kept, but a bank that fails to load is skipped and the ones after it move up a
    // place.
    for (const char* path : BANKS)
        if (auto bank = MusicBubbleGame::MusicInstrument::Load(path)) controller->m_Instruments.push_back(bank);

    int index = 0;
    for (const Look& look : Looks()) {
        auto* go = Engine::GameObject::Create("Location " + std::to_string(++index));
        auto* location = go->AddComponent<MusicBubbleGame::MusicBubbleLocation>();
        // The counter has already been raised for the object's name, so "Location 1" uses template
        // 0.
        location->m_BubblePrefab = BubbleTemplate(static_cast<size_t>(index - 1));
        // As a child of the location, the background is shown and hidden together with it.
        Kit::AddBackground(camera, look.scenery)->transform()->SetParent(go->transform());
        for (int i = 0; i < 5; ++i) {
            auto* spawn = Engine::GameObject::Create("Spawn " + std::to_string(i), go->transform());
            // Five points spread evenly from -0.76 to 0.76 of the half-width. They lie 1.6 below
            // the view, more than the 1.3 radius of a power-3 bubble, so even the biggest starts
            // out of sight.
            spawn->transform()->SetPosition({(static_cast<float>(i) - 2) * halfW * 0.38f, -halfH - 1.6f, 0});
            location->m_SpawnPositions.emplace_back(spawn->transform());
        }
        // The locations fill the same space, so they start switched off; otherwise their
        // backgrounds would lie over one another.
        go->SetActive(false);
        controller->m_Locations.emplace_back(location);
    }
    auto* sheep = Engine::GameObject::Create("Sheep Spawner")->AddComponent<MusicBubbleGame::SheepSpawner>();
    sheep->m_SheepPrefab = SHEEP_TEMPLATE;
    // Makes a wavy path of five points across the view. The points are children of the spawner, so
    // it has to exist before this is called.
    const auto path = [&](float y, float wave, bool rightToLeft) {
        MusicBubbleGame::SheepPath p;
        p.m_RightLeft = rightToLeft;
        for (int k = 0; k <= 4; ++k) {
            // The ends lie 2 units outside the view, more than half a sheep's width of 1.3, so it
            // enters and leaves unseen. With halfW at 8, x runs -10, -5, 0, 5, 10.
            const float x = (-halfW - 2) + (2 * halfW + 4) * static_cast<float>(k) / 4;
            auto* point = Engine::GameObject::Create("Sheep Point", sheep->transform());
            // Negating x reverses the direction without changing the order of the points. Even
            // points dip by wave and odd ones rise by it, so a path starts and ends low.
            point->transform()->SetPosition({rightToLeft ? -x : x, y + wave * (k % 2 ? 1.0f : -1.0f), 0});
            p.m_Path.emplace_back(point->transform());
        }
        return p;
    };
    sheep->m_FirstPath = path(halfH * 0.55f, 0.3f, true);
    sheep->m_Paths = {path(halfH * 0.7f, 0.4f, true), path(halfH * 0.4f, 0.3f, false), path(halfH * 0.6f, 0.5f, false)};

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Sky);
}

}  // namespace

// Build is handed over, not called, so nothing is drawn or loaded at registration.
void RegisterMusicBubble() { Engine::SceneManager::Register("MusicBubble", Build); }

}  // namespace Content::Scenes
