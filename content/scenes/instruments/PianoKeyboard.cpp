/*
 * Builds the eight-key piano under the stage's lower part: a wooden body, the coloured keys and a
 * bee above each key. AddPianoKeyboard works out one row geometry and places the body, colliders,
 * faces and bees from it. Each key's view ties its face to its bee, and the same view is also
 * listed with the shared congratulation. The bees run on one animator graph, and the pictures are
 * painted at the screen's own scale. The returned struct hands the keys, views and congratulation
 * to the scene, which passes them on to the conductor.
 */
#include "content/scenes/instruments/PianoKeyboard.h"

#include <cmath>

#include "content/kit/Kit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/instruments/Bee.h"
#include "music/instruments/BeeMotion.h"
#include "music/instruments/Congratulation.h"
#include "music/instruments/PianoButtonInputView.h"
#include "music/keys/NoteInput.h"

namespace Content::Instruments {
namespace {
using Engine::Vector2;
using MusicalInstruments::Note;

// Eight keys of 2.05 with seven gaps of 0.18 make a row 17.66 units wide, and the body adds 0.9.
// That is 18.56 of the 19.2 units the camera shows, so wider keys or another key would run off the
// screen. The colour table needs one entry for each key.
constexpr int KEYS = 8;
constexpr float KEY_WIDTH = 2.05f;
constexpr float KEY_GAP = 0.18f;
constexpr Engine::Color KEY_COLOURS[KEYS] = {Palette::Red,   Palette::Orange, Palette::Yellow, Palette::Lime,
                                             Palette::Green, Palette::Sky,    Palette::Blue,   Palette::Violet};
constexpr Engine::Color WOOD{0.66f, 0.42f, 0.26f};

// The bee's animator graph: it idles, is called to a key (Active), flies up and dances.
std::shared_ptr<Engine::AnimatorController> BeeGraph() {
    // Built at the first call and kept, so all the bees share one graph.
    static std::shared_ptr<Engine::AnimatorController> graph = [] {
        using Engine::AnimatorParameterType;
        using Engine::ConditionMode;
        auto g = std::make_shared<Engine::AnimatorController>("Bee");
        for (const char* b : {"Idle", "Active", "Dance"}) g->AddParameter({.name = b, .type = AnimatorParameterType::Bool});
        g->AddParameter({.name = "ActiveTr", .type = AnimatorParameterType::Trigger});
        g->AddParameter({.name = "DanceTr", .type = AnimatorParameterType::Trigger});
        g->AddParameter({.name = "DanceOffset", .type = AnimatorParameterType::Float});
        g->AddState({.name = "Idle", .clip = Engine::AnimationClip::Create("Idle", 1.0f, true)});
        g->AddState({.name = "Active", .clip = Engine::AnimationClip::Create("Active", 1.0f, true)});
        g->AddState({.name = "FlyUp", .clip = Engine::AnimationClip::Create("FlyUp", 0.6f, false)});
        g->AddState({.name = "Dance", .clip = Engine::AnimationClip::Create("Dance", 1.0f, true)});
        const std::string any(Engine::ANY_STATE);
        // Both triggers work from any state, so a bee can be called to its key or sent up in the
        // middle of whatever it is doing.
        g->AddTransition({.from = any, .to = "FlyUp", .conditions = {{ConditionMode::If, "DanceTr"}}});
        g->AddTransition({.from = any, .to = "Active", .conditions = {{ConditionMode::If, "ActiveTr"}}});
        // The exit time lets the take-off finish before the bee moves on. The Dance or Idle flag
        // then picks the next state; with neither set, the bee stays in FlyUp until a flag or a
        // trigger comes.
        g->AddTransition({.from = "FlyUp", .to = "Dance", .conditions = {{ConditionMode::If, "Dance"}}, .hasExitTime = true});
        g->AddTransition({.from = "FlyUp", .to = "Idle", .conditions = {{ConditionMode::If, "Idle"}}, .hasExitTime = true});
        // The flag alone starts the dance straight from Idle or Active, without the take-off that
        // DanceTr brings.
        for (const char* from : {"Idle", "Active"})
            g->AddTransition({.from = from, .to = "Dance", .conditions = {{ConditionMode::If, "Dance"}}});
        for (const char* from : {"Active", "Dance"})
            g->AddTransition({.from = from, .to = "Idle", .conditions = {{ConditionMode::If, "Idle"}}});
        return g;
    }();
    return graph;
}

// The bee's root holds the Bee, its animator and the pollen, while the glow and the body are
// separate children. Draw orders stack them over the key face at 10: glow 25, body 30, pollen 40.
MusicalInstruments::Bee* AddBee(const Stage& stage, Engine::Transform* parent, Vector2 position) {
    auto* go = Engine::GameObject::Create("Bee", parent);
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    auto* bee = go->AddComponent<MusicalInstruments::Bee>();
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(BeeGraph());
    bee->m_Animator = animator;
    // Pollen puffs when it takes off.
    auto* pollen = go->AddComponent<Engine::ParticleSystem>();
    pollen->main = {.burstCount = 8,
                    .startLifetime = 0.6f,
                    .minSpeed = 0.8f,
                    .maxSpeed = 2.0f,
                    .gravity = {0, -2},
                    .startSize = 0.22f,
                    .endSize = 0.05f,
                    .colors = {Palette::Yellow, Palette::White, Palette::Orange},
                    .sprite = WorldSprite(stage, {0.3f, 0.3f},
                                          [](Engine::Image& img, float) {
                                              const float c = static_cast<float>(img.width) / 2;
                                              // The radius stops one pixel short of the picture's
                                              // edge so the round outline is not cut flat.
                                              Draw::Paint(img, Palette::White, [=](float x, float y) {
                                                  return Draw::Circle(x, y, {c, c}, c - 1);
                                              });
                                          }),
                    .sortingOrder = 40};
    bee->m_ParticleSystem = pollen;
    // The glow behind the bee that calls the child to its key, below the bee's body.
    auto* glow = AddSprite(go->transform(), "Glow", {0, 0}, GlowSprite(stage, Palette::Yellow, 2.6f), 25);
    // Starts hidden; the body's BeeMotion is given this renderer along with the animator.
    glow->gameObject()->SetActive(false);
    auto* body = AddSprite(go->transform(), "Body", {0, 0}, WorldPicture(stage, "bee", 1.15f), 30);
    auto* motion = body->gameObject()->AddComponent<MusicalInstruments::BeeMotion>();
    motion->m_Animator = animator;
    motion->m_Glow = glow;
    return bee;
}

// The picture is 0.3 units larger than the key, 0.15 on each side, to hold the outline and shadow.
// At 100 pixels per unit that is 15 pixels, and the shadow's 8 plus its shift of 6 down fit within
// it.
std::shared_ptr<Engine::Sprite> KeySprite(const Stage& stage, Vector2 size, Engine::Color colour) {
    return WorldSprite(stage, size + Vector2{0.3f, 0.3f}, [size, colour](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        const float hw = size.x * scale / 2, hh = size.y * scale / 2, r = 0.3f * scale;
        auto shape = [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, r); };
        // Line and shadow sizes are written for 100 pixels per unit, and this factor keeps their
        // proportions on other screens.
        const float s = scale / 100;
        Draw::PaintShadow(img, shape, 8 * s, {0, -6 * s});
        Draw::PaintShaded(img, colour, shape, {.outline = Draw::OUTLINE * s, .halfSize = {hw, hh}});
    });
}

// Works like KeySprite with a wider margin: 0.2 units on each side is 20 pixels at scale 100, just
// enough for the shadow's 12 plus its shift of 8. Positive y is up in these shapes.
std::shared_ptr<Engine::Sprite> BodySprite(const Stage& stage, Vector2 size) {
    return WorldSprite(stage, size + Vector2{0.4f, 0.4f}, [size](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        const float hw = size.x * scale / 2, hh = size.y * scale / 2, r = 0.45f * scale;
        const float s = scale / 100;
        auto body = [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, r); };
        Draw::PaintShadow(img, body, 12 * s, {0, -8 * s});
        Draw::PaintShaded(img, WOOD, body, {.outline = Draw::OUTLINE * s, .halfSize = {hw, hh}});
        // A darker well the keys stand in, and a lighter rail along the top.
        const float well = 0.25f * scale;
        // The well comes out exactly as tall as the keys. The body is keyHeight + 1.1 high, so its
        // half height less 0.55 is half of keyHeight. Its centre lies 0.05 above the keys' centre,
        // and it reaches 0.2 past the outer keys on each side. Changing the body's size or offset
        // in AddPianoKeyboard means changing these numbers too.
        Draw::Paint(img, Draw::Darker(WOOD, 0.35f), [=](float x, float y) {
            return Draw::RoundedBox(x, y, cx, cy - 0.15f * scale, hw - well, hh - 0.55f * scale, 0.25f * scale);
        });
        Draw::Paint(img, Draw::Lighter(WOOD, 0.25f), [=](float x, float y) {
            // The corner radius equals the half height, which gives the rail fully round ends.
            return Draw::RoundedBox(x, y, cx, cy + hh - 0.22f * scale, hw - 0.35f * scale, 0.08f * scale, 0.08f * scale);
        });
    });
}

}  // namespace

// The layout's keysTop must be above keysBottom, since their difference is the key height used for
// every picture and collider.
PianoKeyboard AddPianoKeyboard(const Stage& stage, const PianoLayout& layout) {
    PianoKeyboard piano;
    auto* root = Engine::GameObject::Create("Piano", stage.down)->transform();
    const float keyHeight = layout.keysTop - layout.keysBottom;
    const float keysY = (layout.keysTop + layout.keysBottom) / 2;
    const float rowWidth = KEYS * KEY_WIDTH + (KEYS - 1) * KEY_GAP;
    AddSprite(root, "Body", {0, keysY + 0.2f}, BodySprite(stage, {rowWidth + 0.9f, keyHeight + 1.1f}), 0);

    // Made before the loop because each pass adds its view to it.
    auto* celebration = Engine::GameObject::Create("Celebration", root);
    piano.congratulation = celebration->AddComponent<MusicalInstruments::Congratulation>();
    for (int i = 0; i < KEYS; ++i) {
        // Key centres are 2.23 units apart and symmetric about the middle, from -7.805 to 7.805.
        const float x = -rowWidth / 2 + KEY_WIDTH / 2 + static_cast<float>(i) * (KEY_WIDTH + KEY_GAP);
        // Seven notes fill octave 4, then the count wraps: i = 7 gives note 0 in octave 5, so the
        // last key repeats the first one an octave higher.
        const MusicalInstruments::Tone tone(static_cast<Note>(i % 7), 4 + i / 7);
        // The collider covers the gap as well, so a sliding finger goes straight from key to key.
        auto* key = AddKey(root, tone, {x, keysY}, {KEY_WIDTH + KEY_GAP, keyHeight});
        auto* face = AddSprite(key->transform(), "Face", {0, 0}, KeySprite(stage, {KEY_WIDTH, keyHeight}, KEY_COLOURS[i]), 10);
        auto* view = key->gameObject()->AddComponent<MusicalInstruments::PianoButtonInputView>();
        view->m_SpriteRenderer = face;
        view->m_AdditionalPosition = {0, -0.15f, 0};
        view->m_AdditionalColor = {0.14f, 0.14f, 0.14f, 0};
        // The bee sits 0.55 above the key's top edge. The body's top edge is 0.75 above it, so the
        // bee rests on the rail.
        view->m_Bee = AddBee(stage, key->transform(), {0, keyHeight / 2 + 0.55f});
        key->m_NoteInputView = view;
        // The three lists grow together, so one index means the same key in each, from left to
        // right.
        piano.keys.push_back(key);
        piano.views.push_back(view);
        piano.congratulation->m_PianoButtonInputView.emplace_back(view);
    }
    return piano;
}

}  // namespace Content::Instruments
