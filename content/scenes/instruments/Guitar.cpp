// The guitar: a big guitar lying across a beach, six strings to pull and pluck (a finger sliding
// across them strums), two looks to choose from (a classical guitar with nylon strings and an
// acoustic one with steel strings, whose top string now and then slides), an equalizer whose bars
// jump with every pluck and rainbows that flow out of the sound hole.
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/HornAndGuitarScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/scenes/instruments/SoundControls.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/raster/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/guitar/AcousticGuitarSlideEffect.h"
#include "music/guitar/GuitarEqualizer.h"
#include "music/guitar/GuitarRainbow.h"
#include "music/guitar/GuitarSkin.h"
#include "music/guitar/GuitarStringInputView.h"
#include "music/guitar/GuitarStringLine.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/keys/NoteInput.h"
#include "shell/playkit/curves/Path.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;

// The pegs are laid out as two rows of three, the three lowest strings get the golden colour, and
// the tuning table lists six tones, so another count needs those places changed as well.
constexpr int STRINGS = 6;
constexpr float GUITAR_Y = -0.9f;    // the strings' middle
constexpr float STRING_GAP = 0.62f;  // world units between two strings
constexpr float NUT_X = -6.6f, BRIDGE_X = 5.5f;
// The strip is centred here, so it covers x from 1.2 - 4 = -2.8 to 5.2, which stays between the
// nut at -6.6 and the bridge at 5.5.
constexpr float PLUCK_X = 1.2f;      // where a string is held and pulled
constexpr float PLUCK_WIDTH = 8.0f;  // the width of the strip a finger plucks a string in
constexpr Vector2 SOUND_HOLE{2.0f, GUITAR_Y};
// The picture covers x from -1.2 - 7.7 = -8.9 to 6.5 and y from -4.1 to 2.3. Whatever PaintGuitar
// draws has to fit in there, or the image's edge cuts it off.
constexpr Vector2 GUITAR_CENTRE{-1.2f, GUITAR_Y}, GUITAR_SIZE{15.4f, 6.4f};
// This is a position in LOOKS, and the slide effect compares skins by it, so it must follow when
// the table is reordered.
constexpr int ACOUSTIC = 1;  // the skin with steel strings

// What sets one guitar apart from another: the label used in object names, the sound bank to load
// and two colours. The shape is the same for both looks.
struct Look {
    const char* name;
    const char* bank;
    Engine::Color body, rim;
};
// The order counts: the index in this table is also the index in the list of guitar pictures, the
// skin's Index and the number a button hands to SetSkin. The first entry's bank is the one the
// keys start with.
constexpr Look LOOKS[] = {{"Classic", "Instruments/GuitarNylon", {0.95f, 0.60f, 0.28f}, {0.60f, 0.33f, 0.16f}},
                          {"Acoustic", "Instruments/GuitarSteel", {0.86f, 0.28f, 0.22f}, {1.00f, 0.80f, 0.32f}}};

// Centres the strings on GUITAR_Y, with string 0 lowest. String 0 lies at -0.9 - 2.5 * 0.62 =
// -2.45 and string 5 at -0.9 + 2.5 * 0.62 = 0.65.
float StringY(int i) { return GUITAR_Y + (static_cast<float>(i) - (STRINGS - 1) / 2.0f) * STRING_GAP; }

// A whole guitar in `body` colours, the picture `size` world units around `centre` (world units
// map to `scale` pixels): the body's two bouts and sound hole, the bridge, the neck with its frets
// and the head with its pegs. The strings are lines of their own.
void PaintGuitar(Engine::Image& img, float scale, Vector2 centre, Vector2 size, const Look& look) {
    // Outline and shadow sizes are given for a picture of 100 pixels per world unit; this factor
    // keeps them in proportion in the small button pictures too.
    const float s = scale / 100;
    // Moves a world point into the image, whose corner is centre - size / 2. At 100 pixels per
    // unit the sound hole at (2, -0.9) lands on pixel (1090, 320).
    auto px = [&](Vector2 w) { return Vector2{(w.x - centre.x + size.x / 2) * scale, (w.y - centre.y + size.y / 2) * scale}; };
    const Vector2 lower = px({3.7f, GUITAR_Y}), upper = px({0.7f, GUITAR_Y});
    // The shapes are distance functions in image pixels, so every length in them is multiplied by
    // scale. They capture by value and can be nested in one another and handed to the painting
    // calls.
    auto body = [=](float x, float y) {
        return Draw::Union(Draw::Ellipse(x, y, lower, {2.4f * scale, 2.85f * scale}),
                           Draw::Ellipse(x, y, upper, {1.9f * scale, 2.3f * scale}));
    };
    // The neck runs on to x = -0.4, while the upper bout starts at 0.7 - 1.9 = -1.2. The body is
    // painted later and covers the joint.
    const Vector2 neckA = px({-6.9f, GUITAR_Y}), neckB = px({-0.4f, GUITAR_Y});
    auto neck = [=](float x, float y) {
        const Vector2 mid = (neckA + neckB) * 0.5f;
        return Draw::RoundedBox(x, y, mid.x, mid.y, (neckB.x - neckA.x) / 2, 1.95f * scale, 0.3f * scale);
    };
    const Vector2 head = px({-7.6f, GUITAR_Y});
    auto headstock = [=](float x, float y) {
        return Draw::RoundedBox(x, y, head.x, head.y, 0.8f * scale, 2.3f * scale, 0.6f * scale);
    };
    // The parts are joined into one outline for the shadow, so the guitar casts a single shadow
    // and no part darkens its neighbour.
    auto all = [=](float x, float y) { return Draw::Union(Draw::Union(body(x, y), neck(x, y)), headstock(x, y)); };
    Draw::PaintShadow(img, all, 14 * s, {0, -9 * s});
    const Engine::Color wood{0.55f, 0.33f, 0.18f};
    // Painting goes from back to front: headstock, neck, frets, body, hole, bridge and pegs. A
    // part moved earlier would vanish under the ones that follow.
    Draw::PaintShaded(img, Draw::Darker(wood, 0.15f), headstock, {.outline = Draw::OUTLINE * s});
    Draw::PaintShaded(img, wood, neck, {.outline = Draw::OUTLINE * s, .highlight = 0.25f});
    // Frets, closer together toward the body.
    for (int f = 1; f <= 7; ++f) {
        // The gaps shrink by 0.84 from one fret to the next, and the division makes seven of them
        // fill exactly 5.9 units. Fret 1 lies at -6.6 + 5.9 * 0.16 / 0.705 = -5.26, fret 2 at
        // -4.14 and fret 7 at -0.7.
        const float x = -6.6f + 5.9f * (1 - std::pow(0.84f, static_cast<float>(f))) / (1 - std::pow(0.84f, 7.0f));
        const Vector2 a = px({x, GUITAR_Y - 1.8f}), b = px({x, GUITAR_Y + 1.8f});
        Draw::Paint(img, Palette::LightGrey, [=](float xx, float yy) { return Draw::Capsule(xx, yy, a, b, 0.06f * scale); });
        if (f == 3 || f == 5 || f == 7) {
            const Vector2 dot = px({x - 0.45f, GUITAR_Y});
            Draw::Paint(img, Palette::Cream, [=](float xx, float yy) { return Draw::Circle(xx, yy, dot, 0.16f * scale); });
        }
    }
    // The body: the rim colour outside, the top inside it.
    Draw::PaintShaded(img, look.rim, body, {.outline = Draw::OUTLINE * s});
    // Adding to the distance pulls the edge inward, so this second coat is 0.28 units smaller all
    // round and leaves a band of the rim colour showing.
    Draw::PaintShaded(img, look.body, [=](float x, float y) { return body(x, y) + 0.28f * scale; },
                      {.outline = 0, .highlight = 0.35f});
    const Vector2 hole = px(SOUND_HOLE);
    Draw::PaintOutlined(
        img, Draw::Darker(look.rim, 0.1f),
        [=](float x, float y) { return Draw::Ring(Draw::Circle(x, y, hole, 1.28f * scale), 0.12f * scale); }, 3 * s);
    Draw::PaintOutlined(
        img, Palette::Outline.WithAlpha(0.92f), [=](float x, float y) { return Draw::Circle(x, y, hole, 1.0f * scale); }, 3 * s);
    // The plate reaches from 5.25 to 5.95, so the strings, which end at BRIDGE_X = 5.5, finish on
    // top of it. Its half height of 1.9 also covers the outer strings at 1.55 from the middle.
    const Vector2 bridge = px({BRIDGE_X + 0.1f, GUITAR_Y});
    Draw::PaintShaded(
        img, Draw::Darker(wood, 0.3f),
        [=](float x, float y) { return Draw::RoundedBox(x, y, bridge.x, bridge.y, 0.35f * scale, 1.9f * scale, 0.2f * scale); },
        {.outline = 4 * s});
    // The pegs on the head, three on each side.
    for (int i = 0; i < STRINGS; ++i) {
        // The remainder picks the column (-8.0, -7.6 or -7.2) and i < 3 the side. The centres lie
        // 2.55 from the middle, a little beyond the head's half height of 2.3, so the pegs stick
        // out.
        const Vector2 peg = px({-8.0f + 0.4f * static_cast<float>(i % 3), GUITAR_Y + (i < 3 ? 2.55f : -2.55f)});
        Draw::PaintShaded(img, Palette::Cream, [=](float x, float y) { return Draw::Circle(x, y, peg, 0.25f * scale); },
                          {.outline = 3 * s});
    }
}

// The same guitar for a button, side canvas units wide. The height follows from the world
// proportions: a side of 160 gives 160 * 6.4 / 15.4, about 66 units.
std::shared_ptr<Engine::Sprite> GuitarPicture(float side, const Look& look) {
    const float pixels = side * Kit::PixelScale();
    const float scale = pixels / GUITAR_SIZE.x;
    Engine::Image img(static_cast<int>(pixels), static_cast<int>(GUITAR_SIZE.y * scale));
    PaintGuitar(img, scale, GUITAR_CENTRE, GUITAR_SIZE, look);
    return Draw::ToSprite(std::move(img));
}

// Makes a line with its look but no points; the component that receives the line has to place it.
// Strings pass a glow of 0, which also sets the core to 0, while the rainbows pass 0.5.
Engine::LineRenderer* AddLine(Engine::Transform* parent, const std::string& name, float width, Engine::Color colour, int order,
                              float glow) {
    auto* line = Engine::GameObject::Create(name, parent)->AddComponent<Engine::LineRenderer>();
    line->width = width;
    line->startColor = colour;
    line->endColor = colour;
    line->sortingOrder = order;
    // A material for this line alone, so changing its colour or glow later leaves the other lines
    // as they are.
    auto material = std::make_shared<Engine::Raster::Material>(nullptr, name);
    material->SetColor("_Color", colour);
    material->SetFloat("_Glow", glow);
    material->SetFloat("_Core", glow > 0 ? 0.4f : 0);
    line->sharedMaterial = std::move(material);
    return line;
}

// ---- The equalizer: bars that rise out of a box under the neck ----

constexpr int BARS = 7;
// The number of heights a bar can stand at. They lie BAR_STEP apart, so the highest is 5 * 0.19 =
// 0.95 above the lowest.
constexpr int BAR_STATES = 6;
constexpr float BAR_HEIGHT = 1.2f, BAR_STEP = 0.19f;
// Each bar's height over the ten steps of a pluck (0..1); the order is shuffled on every pluck.
constexpr float BAR_CURVES[BARS][10] = {
    {0.2f, 0.9f, 1.0f, 0.7f, 0.8f, 0.5f, 0.6f, 0.3f, 0.2f, 0.0f}, {0.4f, 1.0f, 0.6f, 0.9f, 0.5f, 0.7f, 0.3f, 0.4f, 0.1f, 0.0f},
    {0.6f, 0.7f, 1.0f, 0.8f, 0.9f, 0.4f, 0.5f, 0.2f, 0.3f, 0.0f}, {0.3f, 0.8f, 0.5f, 1.0f, 0.6f, 0.8f, 0.4f, 0.2f, 0.2f, 0.0f},
    {0.5f, 1.0f, 0.8f, 0.6f, 1.0f, 0.5f, 0.3f, 0.5f, 0.1f, 0.0f}, {0.1f, 0.6f, 0.9f, 0.7f, 0.5f, 0.9f, 0.6f, 0.3f, 0.2f, 0.0f},
    {0.7f, 0.9f, 0.6f, 1.0f, 0.7f, 0.4f, 0.6f, 0.2f, 0.1f, 0.0f}};

// Builds the box and the bars under root, and gives the equalizer a control and a curve for each
// bar. Both lists grow together, so they end up equally long.
void AddEqualizer(const Stage& stage, Engine::Transform* root, MusicalInstruments::GuitarEqualizer* equalizer) {
    const Vector2 centre{-5.0f, -4.6f};  // the box's middle
    constexpr Engine::Color colours[BARS] = {Palette::Red,  Palette::Orange, Palette::Yellow, Palette::Lime,
                                             Palette::Teal, Palette::Blue,   Palette::Violet};
    // The box in front of the bars hides their lower part.
    AddSprite(root, "Equalizer Box", centre,
              WorldSprite(
                  stage, {5.4f, 1.6f},
                  [](Engine::Image& img, float scale) {
                      const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
                      auto box = [=](float x, float y) {
                          return Draw::RoundedBox(x, y, cx, cy, 2.5f * scale, 0.7f * scale, 0.3f * scale);
                      };
                      Draw::PaintShaded(img, Palette::Indigo, box, {.outline = Draw::OUTLINE * scale / 100});
                      for (int i = 0; i < 3; ++i)
                          Draw::PaintOutlined(
                              img, Palette::DarkGrey,
                              [=](float x, float y) {
                                  return Draw::Circle(x, y, {cx + (static_cast<float>(i) - 1) * 1.4f * scale, cy}, 0.3f * scale);
                              },
                              3 * scale / 100);
                  }),
              16);
    // The bars are centred on the box, 0.68 apart, from x = -7.04 to -2.96. With their half width
    // of 0.25 they stay inside the box, which spans -7.5 to -2.5.
    for (int b = 0; b < BARS; ++b) {
        const float x = centre.x + (static_cast<float>(b) - (BARS - 1) / 2.0f) * 0.68f;
        auto* bar = AddSprite(root, "Bar", {x, centre.y},
                              WorldSprite(stage, {0.62f, BAR_HEIGHT + 0.1f},
                                          [colour = colours[b]](Engine::Image& img, float scale) {
                                              const float cx = static_cast<float>(img.width) / 2;
                                              // Five blocks stacked upward, each a little lighter
                                              // than the one below. The top one ends at 0.16 +
                                              // 0.88 + 0.09 = 1.13 units, inside the 1.3 units of
                                              // the picture.
                                              for (int k = 0; k < 5; ++k) {
                                                  const float cy = (0.16f + 0.22f * static_cast<float>(k)) * scale;
                                                  Draw::PaintShaded(img, Draw::Lighter(colour, 0.08f * static_cast<float>(k)),
                                                                    [=](float x, float y) {
                                                                        return Draw::RoundedBox(x, y, cx, cy, 0.25f * scale,
                                                                                                0.09f * scale, 0.07f * scale);
                                                                    },
                                                                    {.outline = 3 * scale / 100, .highlight = 0.2f});
                                              }
                                          }),
                              14);
        MusicalInstruments::GuitarEqualizer::EqualizerControl control;
        control.Control = bar->transform();
        // In the lowest state the bar's middle is at -4.4 and its top block ends at -3.92, just
        // under the box's edge at -3.9, so the bar is hidden. In the highest the middle is at
        // -3.45 and the lowest block begins at -4.03, so the bar's foot still stays behind the
        // box.
        for (int k = 0; k < BAR_STATES; ++k) control.States.push_back({x, centre.y + 0.2f + BAR_STEP * static_cast<float>(k)});
        equalizer->m_Controls.push_back(std::move(control));
        std::vector<Engine::Keyframe> keys;
        // The keys lie at 0, 0.1 and so on to 0.9. Every row of the table ends in 0, so whichever
        // curve a bar gets, it finishes at the bottom.
        for (int i = 0; i < 10; ++i) keys.push_back({.time = static_cast<float>(i) / 10, .value = BAR_CURVES[b][i]});
        equalizer->m_Curves.emplace_back(std::move(keys));
    }
}

// ---- Rainbows out of the sound hole, over the neck ----

void AddRainbows(Engine::Transform* root, Vector2 origin, MusicalInstruments::GuitarRainbow* rainbows) {
    constexpr Engine::Color colours[] = {Palette::Red,   Palette::Orange, Palette::Yellow,
                                         Palette::Green, Palette::Blue,   Palette::Violet};
    for (int i = 0; i < 6; ++i) {
        // The step equals the line width of 0.24, so neighbouring bands touch without a gap where
        // they run level. Red is the highest and violet lies 1.2 lower.
        const float o = -0.24f * static_cast<float>(i);
        auto* go = Engine::GameObject::Create("Rainbow Path", root);
        auto* creator = go->AddComponent<CurveEditor::PathCreator>();
        creator->path.points = {origin + Vector2{2.6f, 1.3f + o}, origin + Vector2{2.0f, 4.1f + o},
                                origin + Vector2{-4.5f, 4.3f + o}, origin + Vector2{-7.6f, 2.3f + o}};
        creator->path.center = origin;
        MusicalInstruments::GuitarRainbow::Rainbow rainbow;
        rainbow.m_PathCreator = creator;
        rainbow.m_LineRenderer = AddLine(root, "Rainbow", 0.24f, colours[i], 30 - i, 0.5f);
        // Goes from 0 to 1 over a time of 1, slow at both ends.
        rainbow.m_AnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        rainbows->m_Rainbows.push_back(std::move(rainbow));
    }
    rainbows->m_Delay = 0.08f;
}

// Builds the whole scene in order of need: the stage, the pictures, the effects, the strings that
// refer to those effects, the conductor that takes the strings, and last the skins and buttons
// that use the conductor's sounds.
void Build() {
    using namespace MusicalInstruments;
    const Stage stage = MakeStage({.ground = Kit::Ground::Beach,
                                   .sun = false,
                                   .seed = 31,
                                   .props = {{"scenery/PineTree", -860, 300}, {"scenery/Bush", 860, 140}}},
                                  0);  // the paths and springs are placed in the world as built: the instrument never shifts
    auto* root = Engine::GameObject::Create("Guitar", stage.down)->transform();
    const Engine::Vector3 o3 = root->position();
    // Most objects are placed relative to root, but the spring anchors and rainbow paths want
    // world positions, so root's own position is added to those.
    const Vector2 origin{o3.x, o3.y};

    // One picture per look; the skins show one at a time.
    std::vector<Engine::GameObject*> parts;
    // Both pictures lie at the same place and order. The list keeps the order of LOOKS, so
    // parts[i] belongs to LOOKS[i].
    for (const Look& look : LOOKS) {
        auto* guitar = AddSprite(
            root, std::string(look.name) + " Guitar", GUITAR_CENTRE,
            WorldSprite(stage, GUITAR_SIZE,
                        [&look](Engine::Image& img, float scale) { PaintGuitar(img, scale, GUITAR_CENTRE, GUITAR_SIZE, look); }),
            5);
        parts.push_back(guitar->gameObject());
    }

    auto* effects = Engine::GameObject::Create("Effects", root);
    // Kept inactive until the bars, curves and paths are filled in, so the two effects come alive
    // with complete lists. The bars and lines themselves hang under root, not under this object.
    effects->SetActive(false);
    auto* equalizer = effects->AddComponent<GuitarEqualizer>();
    AddEqualizer(stage, root, equalizer);
    auto* rainbows = effects->AddComponent<GuitarRainbow>();
    AddRainbows(root, origin, rainbows);
    effects->SetActive(true);

    // The strings: thick low ones at the bottom, as a guitar lies on a player's lap.
    std::vector<NoteInput*> keys;
    // From low to high, matching StringY, which puts index 0 at the bottom. The last entry, the
    // high E, is the string that gets the slide.
    const Tone tuning[STRINGS] = {Tone(Note::E, 2), Tone(Note::A, 2), Tone(Note::D, 3),
                                  Tone(Note::G, 3), Tone(Note::B, 3), Tone(Note::E, 4)};
    // One glow for every string: they are all as long.
    const auto highlightSprite = WorldSprite(stage, {BRIDGE_X - NUT_X, 0.5f}, [](Engine::Image& img, float) {
        Draw::Paint(img, Palette::Yellow.WithAlpha(0.55f), [&img](float x, float yy) {
            const float h = static_cast<float>(img.height) / 2;
            return Draw::Capsule(x, yy, {h, h}, {static_cast<float>(img.width) - h, h}, h * 0.8f);
        });
    });
    for (int i = 0; i < STRINGS; ++i) {
        const float y = StringY(i);
        // The strip is as high as the gap between strings, so neighbouring strips meet without
        // overlapping, and a sliding finger passes straight from one string to the next.
        auto* key = AddKey(root, tuning[i], {PLUCK_X, y}, {PLUCK_WIDTH, STRING_GAP});
        // Switched off while the spring, line and view are attached and linked, and switched on
        // again at the end of the loop.
        key->gameObject()->SetActive(false);
        auto* point = Engine::GameObject::Create("Pluck Point", key->transform());
        auto* body = point->AddComponent<Engine::SpringJoint2D>();
        // The anchor is the world position of the point itself, which sits at the key's centre, so
        // the spring starts at rest. A string would jump at the start if the two differed.
        body->connectedAnchor = origin + Vector2{PLUCK_X, y};
        body->frequency = 7;
        // Far below 1, so a released string swings to and fro many times before it settles,
        // instead of creeping back.
        body->dampingRatio = 0.06f;
        auto* nut = Engine::GameObject::Create("Nut", root)->transform();
        nut->SetLocalPosition({NUT_X, y, 0});
        auto* bridge = Engine::GameObject::Create("Bridge", root)->transform();
        bridge->SetLocalPosition({BRIDGE_X, y, 0});
        auto* drawn = key->gameObject()->AddComponent<GuitarStringLine>();
        // The widths fall from 0.13 for the lowest string to 0.06 for the highest.
        drawn->m_Line = AddLine(root, "String " + key->Tone().Name(), 0.13f - 0.014f * static_cast<float>(i),
                                i < 3 ? Engine::Color{0.93f, 0.78f, 0.45f} : Engine::Color{0.95f, 0.95f, 0.97f}, 12, 0);
        // The two ends stay put, while the point between them is the body that the spring moves.
        drawn->m_Nut = nut;
        drawn->m_Bridge = bridge;
        drawn->m_Point = point->transform();
        // The key sits at PLUCK_X, not at the string's middle, so the glow is shifted by -1.2 -
        // 0.55 = -1.75 to reach from nut to bridge. Order 11 puts it just behind the string at 12.
        auto* highlight = AddSprite(key->transform(), "Highlight", {-PLUCK_X + (NUT_X + BRIDGE_X) / 2, 0}, highlightSprite, 11);
        highlight->gameObject()->SetActive(false);
        auto* view = key->gameObject()->AddComponent<GuitarStringInputView>();
        // The six strings share one equalizer and one set of rainbows.
        view->m_GuitarEqualizer = equalizer;
        view->m_GuitarRainbow = rainbows;
        view->m_Rigidbody2D = body;
        view->m_HighlightSprite = highlight;
        key->m_NoteInputView = view;
        key->m_FalloutTime = 1.2f;  // a let-go string rings on a little
        key->gameObject()->SetActive(true);
        keys.push_back(key);
    }

    // The conductor copies the list of keys, so the strings have to exist by now.
    auto* controller = AddConductor(stage, {.keys = keys, .bank = LOOKS[0].bank, .melody = "Melodies/Guitar/Picking"});
    AddControls(stage, controller);

    // The looks, with a button each at the bottom right; the acoustic one's top string slides.
    auto* skins = Engine::GameObject::Create("Skins");
    skins->SetActive(false);
    auto* slide = skins->AddComponent<AcousticGuitarSlideEffect>();
    auto* skin = skins->AddComponent<GuitarSkin>();
    // AddConductor puts the sound setter on the same object as the controller, so it is found
    // there. Through it a skin can change the sounds of the keys.
    skin->m_InstrumentSoundSetter = controller->GetComponent<InstrumentSoundSetter>();
    for (int i = 0; i < static_cast<int>(std::size(LOOKS)); ++i)
        skin->m_Skins.push_back(
            {.Index = i, .Sound = MusicBubbleGame::MusicInstrument::Load(LOOKS[i].bank), .GuitarParts = parts[i]});
    slide->m_AcousticGuitarIndex = ACOUSTIC;
    // The last string made is the highest one.
    slide->m_NoteInput = keys.back();
    slide->m_GuitarSkin = skin;
    slide->m_SlideAudioClip = Engine::AudioClip::Load("Sounds/Instruments/GuitarSteel/GuitarSteel Slide");
    skins->SetActive(true);

    // The click handler holds a reference it can test, so a click does nothing once the skin is
    // gone.
    Engine::Ref<GuitarSkin> ref = skin;
    for (int i = 0; i < static_cast<int>(std::size(LOOKS)); ++i) {
        auto* button = Kit::AddButton(
            stage.canvas, std::string("Skin ") + LOOKS[i].name, {0, 0}, {200, 170},
            {.colour = i == 0 ? Palette::Sky : Palette::Yellow, .picture = GuitarPicture(160, LOOKS[i]), .pictureSize = 0.85f});
        Kit::Pin(button->gameObject()->rectTransform(), {1, 0});
        // Measured from the bottom right corner: the first look's button goes to x = -380 and the
        // second's to -150. At 200 wide that leaves 30 units between them.
        button->gameObject()->rectTransform()->SetAnchoredPosition({-150 - 230 * static_cast<float>(1 - i), 130});
        button->onClick.AddListener([ref, i] {
            if (auto* s = ref.Get()) s->SetSkin(i);
        });
    }
    // Its backing track, between the equalizer and the skins.
    const BackingTrack track[] = {{"Backing Folk", {1.8f, -4.1f}, Palette::Orange}};
    AddBackingTracks(stage, root, track, true);
    AddInstrumentTabs(stage.canvas, "Guitar");
}

}  // namespace

// Hands over Build as a function, so registering the scene creates none of its objects.
void RegisterGuitar() { Engine::SceneManager::Register("Guitar", Build); }

}  // namespace Content::Scenes
