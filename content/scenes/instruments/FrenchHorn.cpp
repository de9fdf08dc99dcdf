// The French horn: a shining brass horn coiled in the middle of a meadow, eight round keys under it
// and its bell as a ninth. A held key sends a glowing line of its colour through the tubing, from
// the mouthpiece round the coil to the bell, and the bell puffs notes; the bell itself plays a low
// note and puffs for a second.
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/HornAndGuitarScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/templates/FrenchHornTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/raster/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/horn/FrenchHornBellMotion.h"
#include "music/horn/FrenchHornNoteInputView.h"
#include "music/horn/FrenchHornTubeInputView.h"
#include "music/horn/FrenchHornTubeView.h"
#include "music/keys/NoteInput.h"
#include "shell/playkit/curves/Path.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;

constexpr int KEYS = 8;
constexpr float KEY_SIZE = 1.55f;  // world units across a key
constexpr float KEY_STEP = 1.9f;
constexpr float KEYS_Y = -4.15f;
constexpr Vector2 COIL{-1.0f, -0.1f};  // the coil's centre
constexpr float COIL_RADIUS = 2.5f;
constexpr float TUBE = 0.55f;           // half the tube's thickness
constexpr Vector2 THROAT{2.5f, 1.25f};  // where the lead pipe widens into the bell
constexpr Vector2 BELL_AXIS{0.95f, 0.31f};
constexpr float BELL_LENGTH = 2.3f;
constexpr float BELL_MOUTH = 1.45f;  // half the mouth's height
constexpr Vector2 MOUTHPIECE{-5.3f, 2.7f};
constexpr Engine::Color BRASS{0.98f, 0.76f, 0.26f};
constexpr Engine::Color KEY_COLOURS[KEYS] = {Palette::Red,   Palette::Orange, Palette::Yellow, Palette::Lime,
                                             Palette::Green, Palette::Sky,    Palette::Blue,   Palette::Violet};
constexpr float KAPPA = 0.5523f;  // a quarter circle's cubic control length, as a part of the radius

float KeyX(int i) { return (static_cast<float>(i) - (KEYS - 1) / 2.0f) * KEY_STEP; }
Vector2 BellMouth() { return THROAT + BELL_AXIS * BELL_LENGTH; }

// ---- The route of the air: mouthpiece, once round the coil (closing in a little), out to the bell ----

void AddCubic(CurveEditor::Path& path, Vector2 c1, Vector2 c2, Vector2 anchor) {
    path.points.push_back(c1);
    path.points.push_back(c2);
    path.points.push_back(anchor);
}

// `inset` moves the route inside the tube (world units; positive toward the coil's middle).
CurveEditor::Path Route(float inset, Vector2 offset) {
    CurveEditor::Path path;
    auto at = [&](float angle, float radius) { return COIL + Vector2{std::cos(angle), std::sin(angle)} * radius + offset; };
    // Clockwise from the top: the tangent at angle a points along (sin a, -cos a).
    auto tangent = [](float angle) { return Vector2{std::sin(angle), -std::cos(angle)}; };
    const float half = Engine::Mathf::PI / 2;
    const float outer = COIL_RADIUS + 0.25f - inset, shrink = 0.12f;
    path.points.push_back(MOUTHPIECE + Vector2{0.3f, -inset * 0.5f} + offset);
    const Vector2 top = at(half, outer);
    AddCubic(path, path.points.back() + Vector2{1.6f, 0}, top - Vector2{1.4f, 0}, top);
    float angle = half, radius = outer;
    for (int q = 0; q < 4; ++q) {
        const float next = angle - half, nextRadius = radius - shrink;
        AddCubic(path, at(angle, radius) + tangent(angle) * (KAPPA * radius),
                 at(next, nextRadius) - tangent(next) * (KAPPA * nextRadius), at(next, nextRadius));
        angle = next;
        radius = nextRadius;
    }
    const Vector2 end = THROAT + BELL_AXIS * 1.9f + offset;
    const Vector2 from = path.points.back();
    AddCubic(path, from + Vector2{1.8f, 0}, THROAT - BELL_AXIS * 1.2f + offset, end);
    return path;
}

// The tube's centre line for drawing: the same route in the middle of the tube.
std::vector<Vector2> TubeLine() { return Route(0, {}).CalculateEvenlySpacedPoints(0.08f, 1); }

// ---- Pictures ----

// The horn in one picture, in world units around `centre`: the tubing, the valves and the bell.
std::shared_ptr<Engine::Sprite> HornSprite(const Stage& stage, Vector2 centre, Vector2 size) {
    return WorldSprite(stage, size, [centre, size](Engine::Image& img, float scale) {
        const float s = scale / 100;
        auto px = [&](Vector2 w) {
            return Vector2{(w.x - centre.x + size.x / 2) * scale, (w.y - centre.y + size.y / 2) * scale};
        };
        const std::vector<Vector2> line = TubeLine();
        std::vector<Vector2> pts;
        for (Vector2 p : line) pts.push_back(px(p));
        const float tube = TUBE * scale;
        // The tube as a chain of capsules along its centre line (every few points is enough).
        auto tubing = [pts, tube](float x, float y) {
            float d = 1e9f;
            for (size_t i = 0; i + 3 < pts.size(); i += 3) d = Draw::Union(d, Draw::Capsule(x, y, pts[i], pts[i + 3], tube));
            return Draw::Union(d, Draw::Capsule(x, y, pts[pts.size() - 4], pts.back(), tube));
        };
        // The bell: a flare from the throat to a wide oval mouth.
        const Vector2 axis = BELL_AXIS, normal{-BELL_AXIS.y, BELL_AXIS.x};
        const Vector2 throat = THROAT + axis * 0.9f, mouth = BellMouth();
        std::vector<Vector2> flare;
        for (int i = 0; i <= 12; ++i) {
            const float u = static_cast<float>(i) / 12;
            const float w = TUBE + (BELL_MOUTH - TUBE) * u * u * u;
            flare.push_back(px(throat + (mouth - throat) * u + normal * w));
        }
        for (int i = 12; i >= 0; --i) {
            const float u = static_cast<float>(i) / 12;
            const float w = TUBE + (BELL_MOUTH - TUBE) * u * u * u;
            flare.push_back(px(throat + (mouth - throat) * u - normal * w));
        }
        auto bell = [flare](float x, float y) { return Draw::Polygon(x, y, flare); };
        const Vector2 m = px(mouth);
        const float mouthAngle = std::atan2(axis.y, axis.x);
        auto oval = [m, mouthAngle, scale](float x, float y) {
            const float dx = x - m.x, dy = y - m.y;
            const float c = std::cos(-mouthAngle), sn = std::sin(-mouthAngle);
            return Draw::Ellipse(dx * c - dy * sn, dx * sn + dy * c, {0, 0}, {0.42f * scale, BELL_MOUTH * scale});
        };
        auto horn = [=](float x, float y) { return Draw::Union(Draw::Union(tubing(x, y), bell(x, y)), oval(x, y)); };
        Draw::PaintShadow(img, horn, 12 * s, {0, -8 * s});
        Draw::PaintShaded(img, BRASS, horn, {.outline = Draw::OUTLINE * s, .shade = 0.18f});
        // A shine along the tube and the dark inside of the bell.
        Draw::Paint(img, Draw::Lighter(BRASS, 0.6f).WithAlpha(0.7f), [pts, tube](float x, float y) {
            float d = 1e9f;
            for (size_t i = 0; i + 3 < pts.size(); i += 3)
                d = Draw::Union(d, Draw::Capsule(x, y, pts[i] + Vector2{-0.25f * tube, 0.35f * tube},
                                                 pts[i + 3] + Vector2{-0.25f * tube, 0.35f * tube}, tube * 0.16f));
            return d;
        });
        Draw::PaintOutlined(
            img, Draw::Darker(BRASS, 0.45f),
            [=](float x, float y) {
                const float dx = x - m.x, dy = y - m.y;
                const float c = std::cos(-mouthAngle), sn = std::sin(-mouthAngle);
                return Draw::Ellipse(dx * c - dy * sn, dx * sn + dy * c, {0.05f * scale, 0},
                                     {0.28f * scale, (BELL_MOUTH - 0.22f) * scale});
            },
            3 * s);
        // The mouthpiece's cup and three round valves inside the coil.
        const Vector2 cup = px(MOUTHPIECE + Vector2{0.1f, 0});
        Draw::PaintShaded(img, Draw::Lighter(BRASS, 0.2f),
                          [=](float x, float y) {
                              return Draw::Ellipse(x, y, cup, {0.28f * scale, 0.5f * scale});
                          },
                          {.outline = 4 * s});
        // The valve block across the coil's middle, joined to the coil on both sides, with three valve caps.
        const Vector2 block = px(COIL + Vector2{0, 0.15f});
        for (float side : {-1.0f, 1.0f}) {
            const Vector2 a = px(COIL + Vector2{side * 1.2f, 0.15f}), b = px(COIL + Vector2{side * (COIL_RADIUS - 0.3f), 0.15f});
            Draw::PaintShaded(img, BRASS, [=](float x, float y) { return Draw::Capsule(x, y, a, b, 0.2f * scale); },
                              {.outline = 4 * s, .highlight = 0.3f});
        }
        Draw::PaintShaded(img, Draw::Darker(BRASS, 0.06f),
                          [=](float x, float y) {
                              return Draw::RoundedBox(x, y, block.x, block.y, 1.45f * scale, 0.5f * scale, 0.25f * scale);
                          },
                          {.outline = 4 * s});
        for (int i = 0; i < 3; ++i) {
            const Vector2 v = px(COIL + Vector2{-0.9f + 0.9f * static_cast<float>(i), 0.15f});
            Draw::PaintShaded(img, Draw::Lighter(BRASS, 0.15f),
                              [=](float x, float y) { return Draw::Circle(x, y, v, 0.36f * scale); }, {.outline = 4 * s});
            Draw::PaintOutlined(
                img, Palette::Cream, [=](float x, float y) { return Draw::Circle(x, y, v, 0.14f * scale); }, 3 * s);
        }
    });
}

// A round key in its colour with a white note on it.
std::shared_ptr<Engine::Sprite> KeySprite(const Stage& stage, Engine::Color colour) {
    return WorldSprite(stage, {KEY_SIZE + 0.3f, KEY_SIZE + 0.3f}, [colour](Engine::Image& img, float scale) {
        const float c = static_cast<float>(img.width) / 2, s = scale / 100, r = KEY_SIZE / 2 * scale;
        auto disc = [=](float x, float y) { return Draw::Circle(x, y, {c, c}, r); };
        Draw::PaintShadow(img, disc, 8 * s, {0, -6 * s});
        Draw::PaintShaded(img, colour, disc, {.outline = Draw::OUTLINE * s, .halfSize = {r, r}});
        Draw::PaintOutlined(
            img, Draw::Lighter(colour, 0.35f),
            [=](float x, float y) {
                return Draw::Circle(x, y, {c, c}, r * 0.62f);
            },
            3 * s);
    });
}

std::shared_ptr<Engine::AnimatorController> BellGraph() {
    auto graph = std::make_shared<Engine::AnimatorController>("Bell");
    graph->AddParameter({.name = MusicalInstruments::FrenchHornTubeView::PLAY_BOOL, .type = Engine::AnimatorParameterType::Bool});
    graph->AddState({.name = "Idle"});
    graph->AddState({.name = MusicalInstruments::FrenchHornBellMotion::PLAY_STATE});
    graph->AddTransition({.from = "Idle",
                          .to = MusicalInstruments::FrenchHornBellMotion::PLAY_STATE,
                          .conditions = {{Engine::ConditionMode::If, MusicalInstruments::FrenchHornTubeView::PLAY_BOOL}}});
    graph->AddTransition({.from = MusicalInstruments::FrenchHornBellMotion::PLAY_STATE,
                          .to = "Idle",
                          .conditions = {{Engine::ConditionMode::IfNot, MusicalInstruments::FrenchHornTubeView::PLAY_BOOL}}});
    return graph;
}

// A glowing line in `colour`, empty until its key fills it.
Engine::LineRenderer* AddGlowLine(Engine::Transform* parent, const std::string& name, Engine::Color colour, int order) {
    auto* line = Engine::GameObject::Create(name, parent)->AddComponent<Engine::LineRenderer>();
    line->width = 0.3f;
    line->startColor = Draw::Lighter(colour, 0.25f);
    line->endColor = colour;
    line->sortingOrder = order;
    auto material = std::make_shared<Engine::Raster::Material>(nullptr, "Glow line");
    material->SetColor("_Color", colour);
    material->SetFloat("_Glow", 1.6f);
    material->SetFloat("_Core", 0.5f);
    line->sharedMaterial = std::move(material);
    return line;
}

void Build() {
    const Stage stage = MakeStage({.ground = Kit::Ground::Meadow,
                                   .sun = false,
                                   .seed = 23,
                                   .props = {{"scenery/Bush", -840, 150}, {"scenery/Tree", 830, 300}}},
                                  0);  // the paths and springs are placed in the world as built: the instrument never shifts
    auto* root = Engine::GameObject::Create("French Horn", stage.down)->transform();
    const Engine::Vector3 origin3 = root->position();
    const Vector2 origin{origin3.x, origin3.y};  // the world point of the horn's own (0, 0)

    const Vector2 pictureCentre{-0.2f, 0.35f}, pictureSize{12.6f, 7.0f};
    AddSprite(root, "Horn", pictureCentre, HornSprite(stage, pictureCentre, pictureSize), 5);

    // The bell: its animator's "Play", its puffs of notes, and a key of its own.
    using namespace MusicalInstruments;
    auto* bellKey = AddKey(root, Tone(Note::G, 3), BellMouth() - BELL_AXIS * 0.6f, {2.2f, 2.9f});
    bellKey->gameObject()->SetActive(false);
    auto* tube = bellKey->gameObject()->AddComponent<FrenchHornTubeView>();
    auto* animator = bellKey->gameObject()->AddComponent<Engine::Animator>();
    animator->SetController(BellGraph());
    tube->m_Animator = animator;
    auto* puff = Engine::Resources::Instantiate(Templates::HORN_PUFF_TEMPLATE, root);
    if (puff) {
        const Vector2 at = BellMouth() + BELL_AXIS * 0.3f;
        puff->transform()->SetLocalPosition({at.x, at.y, 0});
        tube->m_ParticleSystem = puff->GetComponent<Engine::ParticleSystem>();
    }
    auto* press = Engine::GameObject::Create("Press", bellKey->transform());
    auto* glow =
        AddSprite(press->transform(), "Bell Glow", {0.35f, 0.1f}, GlowSprite(stage, Palette::Yellow.WithAlpha(0.55f), 3.6f), 4);
    auto* motion = glow->gameObject()->AddComponent<FrenchHornBellMotion>();
    motion->m_Animator = animator;
    motion->m_Swell = 0.25f;
    motion->m_RestScale = 0.6f;  // a faint glow at rest says the bell can be played
    auto* tubeView = bellKey->gameObject()->AddComponent<FrenchHornTubeInputView>();
    tubeView->m_ButtonScaleTransform = press->transform();
    tubeView->m_TargetScale = {1.12f, 1.12f, 1};
    tubeView->m_TubeView = tube;
    bellKey->m_NoteInputView = tubeView;
    bellKey->gameObject()->SetActive(true);

    std::vector<NoteInput*> keys;
    const std::shared_ptr<Engine::Sprite> notes[] = {NoteSprite(stage, false, KEY_SIZE * 0.5f),
                                                     NoteSprite(stage, true, KEY_SIZE * 0.5f)};
    for (int i = 0; i < KEYS; ++i) {
        auto* key = AddKey(root, Tone(static_cast<Note>(i % 7), 4 + i / 7), {KeyX(i), KEYS_Y}, {KEY_STEP, KEY_SIZE + 0.3f});
        key->gameObject()->SetActive(false);
        auto* button = Engine::GameObject::Create("Button", key->transform());
        AddSprite(button->transform(), "Key", {0, 0}, KeySprite(stage, KEY_COLOURS[i]), 10);
        AddSprite(button->transform(), "Note", {0, 0}, notes[i % 2], 11);

        // Each key's air runs a little apart from the others inside the tube, so two held keys show both.
        const float inset = (static_cast<float>(i) - (KEYS - 1) / 2.0f) * 0.06f;
        auto* tubing = Engine::GameObject::Create("Tubing " + key->Tone().Name(), root);
        auto* creator = tubing->AddComponent<CurveEditor::PathCreator>();
        creator->path = Route(inset, origin);
        creator->path.center = origin;
        tubing->transform()->SetLocalPosition({0, 0, 0});

        auto* view = key->gameObject()->AddComponent<FrenchHornNoteInputView>();
        view->m_PathCreator = creator;
        view->m_LineRenderer = AddGlowLine(root, "Air " + key->Tone().Name(), KEY_COLOURS[i], 20 + i);
        view->m_AnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        view->m_ButtonScaleTransform = button->transform();
        view->m_TargetScale = {0.88f, 0.88f, 1};
        view->m_TubeView = tube;
        key->m_NoteInputView = view;
        key->gameObject()->SetActive(true);
        keys.push_back(key);
    }
    keys.push_back(bellKey);

    auto* controller = AddConductor(stage, {.keys = keys, .bank = "Instruments/FrenchHorn", .melody = "Melodies/TwinkleTwinkle"});
    AddControls(stage, controller);
    AddInstrumentTabs(stage.canvas, "FrenchHorn");
}

}  // namespace

void RegisterFrenchHorn() { Engine::SceneManager::Register("FrenchHorn", Build); }

}  // namespace Content::Scenes
