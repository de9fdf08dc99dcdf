/*
 * Builds the "Drums" scene: a playable kit of seven pads, with its controls and extras around it.
 * The sprite functions paint each part from simple shapes, sized in world units. AddPad makes a
 * key with its view and leaves it inactive; AddDrum and AddCymbal add the pictures and fill in the
 * view, and AddKit switches the pads on once all are wired. The keys then go to the conductor,
 * whose controller the sound controls and the kit buttons need, so the kit has to be built first.
 */
#include <array>
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/scenes/instruments/SoundControls.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/instruments/DrumButtonInputView.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/keys/NoteInput.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;
using MusicalInstruments::DrumButtonInputView;
using MusicalInstruments::Note;
using Kind = DrumButtonInputView::AnimationType;

constexpr Engine::Color BRASS{0.98f, 0.80f, 0.30f};
constexpr Engine::Color HEAD{0.99f, 0.96f, 0.88f};
constexpr Engine::Color METAL = Palette::LightGrey;

// ---- Pictures ----

// A drum seen from the front and a little above: the shell, its rims and the head on top.
std::shared_ptr<Engine::Sprite> DrumSprite(const Stage& stage, Vector2 size, Engine::Color shell) {
    // The sprite is 0.15 units larger than the drum on each side, which leaves room for the
    // outline and the shadow.
    return WorldSprite(stage, size + Vector2{0.3f, 0.3f}, [size, shell](Engine::Image& img, float scale) {
        // Here scale is pixels per world unit, and s is a hundredth of that, so line widths and
        // shadow offsets grow with the picture.
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2, s = scale / 100;
        // The lid is 0.32 of the half width, the same as the 0.16 of the full width that AddDrum
        // uses for the head. Change both together or the head no longer fits the shell.
        const float hw = size.x * scale / 2, hh = size.y * scale / 2, lid = hw * 0.32f;
        // The box runs from the drum's bottom up to cy + hh - lid, the height at which AddDrum
        // centres the head, so the head covers the shell's top edge.
        auto body = [=](float x, float y) {
            return Draw::Union(Draw::RoundedBox(x, y, cx, cy - lid * 0.5f, hw, hh - lid * 0.5f, 0.1f * scale),
                               Draw::Ellipse(x, y, {cx, cy - hh + lid}, {hw, lid}));
        };
        // Painted before the shell so that the shadow lies underneath it.
        Draw::PaintShadow(img, body, 8 * s, {0, -6 * s});
        Draw::PaintShaded(img, shell, body, {.outline = Draw::OUTLINE * s, .halfSize = {hw, hh}});
        for (float v : {0.18f, 0.82f})  // the rims
            Draw::PaintShaded(img, METAL,
                              [=](float x, float y) {
                                  // The rims are placed as fractions of the shell's height without
                                  // the lid. A drum 2.7 wide and 1.7 high has a lid of 0.43, so
                                  // the rims sit about 0.23 and 1.04 above its bottom. They are
                                  // slightly wider than the shell.
                                  return Draw::RoundedBox(x, y, cx, cy - hh + v * (2 * hh - lid), hw * 1.02f, 0.07f * scale,
                                                          0.05f * scale);
                              },
                              {.outline = 3 * s, .highlight = 0.5f});
    });
}

// The drum's head: an ellipse seen from above, which bounces.
std::shared_ptr<Engine::Sprite> HeadSprite(const Stage& stage, Vector2 radii) {
    // The head is a sprite of its own so that it can be scaled without the shell. The radii are
    // doubled to a full size, plus a margin of 0.1 on each side.
    return WorldSprite(stage, radii * 2 + Vector2{0.2f, 0.2f}, [radii](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2, s = scale / 100;
        Draw::PaintShaded(img, HEAD,
                          [=](float x, float y) {
                              return Draw::Ellipse(x, y, {cx, cy}, radii * scale);
                          },
                          {.outline = 4 * s, .highlight = 0.5f});
    });
}

// The bass drum's round front skin with a star in the middle.
std::shared_ptr<Engine::Sprite> FrontSprite(const Stage& stage, float radius) {
    return WorldSprite(stage, {2 * radius + 0.2f, 2 * radius + 0.2f}, [radius](Engine::Image& img, float scale) {
        // The sprite is square, so one centre value serves for both x and y.
        const float c = static_cast<float>(img.width) / 2, r = radius * scale, s = scale / 100;
        Draw::PaintShaded(img, HEAD, [=](float x, float y) { return Draw::Circle(x, y, {c, c}, r); }, {.outline = 5 * s});
        Draw::PaintOutlined(
            img, Palette::Red,
            [=](float x, float y) {
                return Draw::Ring(Draw::Circle(x, y, {c, c}, r * 0.88f), r * 0.05f);
            },
            0);
        std::array<Vector2, 10> star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart and starting straight up, alternate between 0.5 and
            // 0.22 of the radius. Even points are the star's five tips and odd ones the notches
            // between them.
            const float a = 1.5708f + static_cast<float>(i) * 0.6283f, rr = (i % 2 == 0 ? 0.5f : 0.22f) * r;
            star[static_cast<size_t>(i)] = {c + std::cos(a) * rr, c + std::sin(a) * rr};
        }
        // The star is captured by reference, so this shape may only be used while the painter is
        // still running.
        Draw::PaintShaded(img, Palette::Yellow, [&](float x, float y) { return Draw::Polygon(x, y, star); }, {.outline = 4 * s});
    });
}

// A golden cymbal seen from the side, with its bell on top.
std::shared_ptr<Engine::Sprite> CymbalSprite(const Stage& stage, float width) {
    return WorldSprite(stage, {width + 0.3f, 0.9f}, [width](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2, s = scale / 100;
        // Plate and bell are joined into one shape, so a single outline runs around both. The
        // bell's centre is 0.12 above the plate's, which leaves its upper part showing.
        auto plate = [=](float x, float y) {
            return Draw::Union(Draw::Ellipse(x, y, {cx, cy}, {width * scale / 2, 0.16f * scale}),
                               Draw::Ellipse(x, y, {cx, cy + 0.12f * scale}, {0.28f * scale, 0.16f * scale}));
        };
        Draw::PaintShaded(img, BRASS, plate, {.outline = 4 * s, .highlight = 0.6f});
    });
}

// A rainbow arch that flashes behind a struck cymbal.
std::shared_ptr<Engine::Sprite> RainbowSprite(const Stage& stage, float radius) {
    // The sprite is only as high as the radius and the circles are centred on its bottom edge, so
    // just the upper half of each ring is seen.
    return WorldSprite(stage, {2 * radius, radius}, [radius](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, r = radius * scale;
        const Engine::Color bands[] = {Palette::Red,   Palette::Orange, Palette::Yellow,
                                       Palette::Green, Palette::Sky,    Palette::Violet};
        const float band = r * 0.09f;
        // The count must match the bands array. With each band 0.09 of the radius, the red one is
        // centred at 0.905 and the violet one at 0.455 of it.
        for (int i = 0; i < 6; ++i) {
            const float rr = r * 0.95f - band * (static_cast<float>(i) + 0.5f);
            Draw::Paint(img, bands[i].WithAlpha(0.9f), [=](float x, float y) {
                return Draw::Ring(Draw::Circle(x, y, {cx, 0}, rr), band / 2);
            });
        }
    });
}

// A thin metal stand from the floor up to `height`.
std::shared_ptr<Engine::Sprite> StandSprite(const Stage& stage, float height) {
    // Only the pole follows the height, which is read back from the image. The legs keep their
    // size: they leave the pole 0.45 above the floor and spread 0.5 to each side, inside the 1.2
    // wide sprite.
    return WorldSprite(stage, {1.2f, height}, [](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, h = static_cast<float>(img.height), s = scale / 100;
        auto stand = [=](float x, float y) {
            const float pole = Draw::Capsule(x, y, {cx, 0.3f * scale}, {cx, h - 0.05f * scale}, 0.06f * scale);
            const float legs =
                Draw::Union(Draw::Capsule(x, y, {cx, 0.45f * scale}, {cx - 0.5f * scale, 0.06f * scale}, 0.05f * scale),
                            Draw::Capsule(x, y, {cx, 0.45f * scale}, {cx + 0.5f * scale, 0.06f * scale}, 0.05f * scale));
            return Draw::Union(pole, legs);
        };
        Draw::PaintShaded(img, Palette::Grey, stand, {.outline = 3 * s, .highlight = 0});
    });
}

// A mallet lying across, its head to the left; the pivot is the handle's end on the right.
std::shared_ptr<Engine::Sprite> MalletSprite(const Stage& stage) {
    return WorldSprite(stage, {2.2f, 0.7f}, [](Engine::Image& img, float scale) {
        const float w = static_cast<float>(img.width), cy = static_cast<float>(img.height) / 2, s = scale / 100;
        Draw::PaintShaded(img, Palette::Peach,
                          [=](float x, float y) {
                              return Draw::Capsule(x, y, {0.4f * scale, cy}, {w - 0.08f * scale, cy}, 0.07f * scale);
                          },
                          {.outline = 4 * s, .highlight = 0});
        // Painted after the handle so that the mallet's head covers the handle's left end.
        Draw::PaintShaded(img, Palette::Blue,
                          [=](float x, float y) {
                              return Draw::Circle(x, y, {0.33f * scale, cy}, 0.26f * scale);
                          },
                          {.outline = 4 * s});
    });
}

// ---- The kit ----

std::shared_ptr<Engine::AnimatorController> CymbalGraph() {
    // Built on the first call and kept until the program ends, so the three cymbals share one
    // graph while each has an animator of its own.
    static std::shared_ptr<Engine::AnimatorController> graph = [] {
        auto g = std::make_shared<Engine::AnimatorController>("Cymbal");
        g->AddParameter({.name = DrumButtonInputView::CYMBAL_TRIGGER, .type = Engine::AnimatorParameterType::Trigger});
        g->AddState({.name = "Still", .clip = Engine::AnimationClip::Create("Still", 1.0f, true)});
        g->AddState({.name = "Ring", .clip = Engine::AnimationClip::Create("Ring", 0.4f, false)});
        // Starting from any state means the trigger is not limited to a cymbal that is still.
        g->AddTransition({.from = std::string(Engine::ANY_STATE),
                          .to = "Ring",
                          .conditions = {{Engine::ConditionMode::If, DrumButtonInputView::CYMBAL_TRIGGER}}});
        // No condition is needed: the ringing state returns by itself when its clip has run to the
        // exit time.
        g->AddTransition({.from = "Ring", .to = "Still", .hasExitTime = true});
        return g;
    }();
    return graph;
}

// The key and view of one pad, which sit on the same game object. The pointers do not own
// anything.
struct Pad {
    MusicalInstruments::NoteInput* key;
    DrumButtonInputView* view;
};

// The common base of drums and cymbals. It returns the pad so that the caller can fill in the
// view's fields for the chosen kind.
Pad AddPad(Engine::Transform* parent, Note note, Vector2 at, Vector2 size, Kind kind) {
    auto* key = AddKey(parent, {note, 4}, at, size);
    // The view gets its targets only after this function returns, so the object stays inactive
    // until AddKit switches it on. A pad that never reaches AddKit's list stays off.
    key->gameObject()->SetActive(false);
    auto* view = key->gameObject()->AddComponent<DrumButtonInputView>();
    view->m_AnimationType = kind;
    key->m_NoteInputView = view;
    return {key, view};
}

// A drum with its head on top; `kind` Drum bounces the head, MembraneRotation rocks the drum.
Pad AddDrum(const Stage& stage, Engine::Transform* parent, Note note, Vector2 at, Vector2 size, Engine::Color shell, Kind kind) {
    // The touch area is a little larger than the drum, by 0.3 in width and 0.6 in height in total.
    Pad pad = AddPad(parent, note, at, size + Vector2{0.3f, 0.6f}, kind);
    // Shell and head hang on one body, so turning the body rocks them together, while scaling the
    // head leaves the shell as it is.
    auto* body = Engine::GameObject::Create("Drum", pad.key->transform())->transform();
    AddSprite(body, "Shell", {0, 0}, DrumSprite(stage, size, shell), 10);
    // The head's top edge meets the drum's top. For a drum of 2.7 by 1.7, the centre is at 0.85 -
    // 0.43 = 0.42 and the head reaches 0.43 above that.
    auto* head = AddSprite(body, "Head", {0, size.y / 2 - size.x * 0.16f}, HeadSprite(stage, {size.x / 2, size.x * 0.16f}), 11);
    // The fields for the bounce and for the rocking are both filled, so a drum can change between
    // those two kinds without more wiring. DrumHammer also needs the mallet fields, which AddKit
    // sets.
    pad.view->m_MembraneTransform = head->transform();
    pad.view->m_MembranePressScale = {0.9f, 0.7f, 1};
    pad.view->m_MembraneDuration = 0.12f;
    pad.view->m_Membrane = body;
    pad.view->m_MembraneTargetRotation = {0, 0, -9};
    pad.view->m_MembraneRotationDuration = 0.14f;
    return pad;
}

// The pad's position is the centre of the cymbal itself; the stand hangs below it and the rainbow
// rises above.
Pad AddCymbal(const Stage& stage, Engine::Transform* parent, Note note, Vector2 at, float width, float standHeight) {
    Pad pad = AddPad(parent, note, at, {width + 0.2f, 1.6f}, Kind::Cymbal);
    // Placed half its height down, so its top meets the cymbal. The hi-hat at y 0.2 with a stand
    // of 4.4 has its foot at -4.2. The low order keeps it behind the drums.
    AddSprite(pad.key->transform(), "Stand", {0, -standHeight / 2}, StandSprite(stage, standHeight), 4);
    auto* rainbow = AddSprite(pad.key->transform(), "Rainbow", {0, 0}, RainbowSprite(stage, width * 0.9f), 5);
    // Starts at the same zero scale as the hidden scale below, so no rainbow shows before the
    // first strike.
    rainbow->transform()->SetLocalScale({0, 0, 1});
    // The arch is 0.9 of the width high, so lifting it by half of that puts its base 0.05 below
    // the cymbal's centre. This replaces the position given to AddSprite.
    rainbow->transform()->SetLocalPosition({0, width * 0.45f - 0.05f, 0});
    AddSprite(pad.key->transform(), "Cymbal", {0, 0}, CymbalSprite(stage, width), 12);
    pad.view->m_RainbowTransform = rainbow->transform();
    pad.view->m_RainbowHiddenScale = {0, 0, 1};
    pad.view->m_RainbowFullScale = {1, 1, 1};
    pad.view->m_RainbowDuration = 0.3f;
    auto* animator = pad.key->gameObject()->AddComponent<Engine::Animator>();
    animator->SetController(CymbalGraph());
    pad.view->m_Animator = animator;
    return pad;
}

// Builds the pads one by one and returns their keys in that order, C D F G E A B, which is not the
// order of the scale.
std::vector<MusicalInstruments::NoteInput*> AddKit(const Stage& stage, Engine::Transform* root) {
    std::vector<Pad> pads;
    // The big bass drum in the middle, facing the child.
    Pad kick = AddPad(root, Note::C, {0, -1.8f}, {3.8f, 3.8f}, Kind::Drum);
    // The bass drum is put together by hand because AddDrum only makes drums seen from above. The
    // red shell has a radius of 1.95 and the skin 1.62, so a ring of 0.33 stays visible around it.
    AddSprite(kick.key->transform(), "Shell", {0, 0},
              WorldSprite(stage, {4.1f, 4.1f},
                          [](Engine::Image& img, float scale) {
                              const float c = static_cast<float>(img.width) / 2, s = scale / 100;
                              auto shell = [=](float x, float y) { return Draw::Circle(x, y, {c, c}, 1.95f * scale); };
                              Draw::PaintShadow(img, shell, 10 * s, {0, -6 * s});
                              Draw::PaintShaded(img, Palette::Red, shell, {.outline = Draw::OUTLINE * s});
                          }),
              9);
    auto* front = AddSprite(kick.key->transform(), "Front", {0, 0}, FrontSprite(stage, 1.62f), 10);
    // Only the skin is squeezed on a hit; the red shell keeps its size.
    kick.view->m_MembraneTransform = front->transform();
    kick.view->m_MembranePressScale = {0.9f, 0.9f, 1};
    kick.view->m_MembraneDuration = 0.1f;
    pads.push_back(kick);

    pads.push_back(AddDrum(stage, root, Note::D, {-3.7f, -2.0f}, {2.7f, 1.7f}, Palette::Blue, Kind::Drum));  // snare
    pads.push_back(
        AddDrum(stage, root, Note::F, {3.8f, -2.2f}, {2.9f, 2.3f}, Palette::Green, Kind::MembraneRotation));  // floor tom

    // The high tom, struck by a mallet that swings down from the right.
    Pad tom = AddDrum(stage, root, Note::G, {-1.2f, 1.2f}, {2.2f, 1.5f}, Palette::Violet, Kind::DrumHammer);
    // An empty pivot object carries the mallet, so turning the pivot swings the mallet around the
    // end of its handle.
    auto* pivot = Engine::GameObject::Create("Mallet", tom.key->transform())->transform();
    pivot->SetLocalPosition({2.2f, 1.15f, 0});
    // The sprite is 2.2 wide, so moving it 1.05 to the left brings the handle's right end onto the
    // pivot.
    AddSprite(pivot, "Mallet", {-1.05f, 0}, MalletSprite(stage), 14);
    pivot->SetLocalEulerAngles({0, 0, -12});
    tom.view->m_HammerBone = pivot;
    // Must equal the angle set on the pivot above, or the mallet jumps on its first swing. The
    // mallet points left, so a growing angle lowers its head: from -12 to 22 degrees, the head,
    // about 1.8 from the pivot, drops from some 0.4 above it to 0.7 below, which is at the tom's
    // skin.
    tom.view->m_HammerDefaultRotation = {0, 0, -12};
    tom.view->m_HammerHitRotation = {0, 0, 22};
    tom.view->m_MembraneDuration = 0.12f;
    pads.push_back(tom);

    pads.push_back(AddCymbal(stage, root, Note::E, {-6.5f, 0.2f}, 2.4f, 4.4f));  // hi-hat
    pads.push_back(AddCymbal(stage, root, Note::A, {2.4f, 1.8f}, 2.6f, 2.0f));   // crash
    pads.push_back(AddCymbal(stage, root, Note::B, {6.2f, 0.6f}, 2.6f, 4.2f));   // ride

    std::vector<MusicalInstruments::NoteInput*> keys;
    for (Pad& pad : pads) {
        // Done only now, when each view has its targets.
        pad.key->gameObject()->SetActive(true);
        keys.push_back(pad.key);
    }
    return keys;
}

// Sets up the stage, the kit and the conductor first; the rest of the scene is hung on what these
// return.
void Build() {
    const Stage stage = MakeStage({.ground = Kit::Ground::Meadow,
                                   .sun = false,
                                   .seed = 29,
                                   .props = {{"scenery/Bush", -880, 120}, {"scenery/Tree", 880, 260}}},
                                  2.0f);
    auto* root = Engine::GameObject::Create("Drum Kit", stage.down)->transform();
    const auto keys = AddKit(stage, root);
    // The bank named here is the starting sound. The same name is given to AddSoundButtons below,
    // so keep the two alike.
    auto* controller = AddConductor(stage, {.keys = keys, .bank = "Instruments/Drums", .melody = "Melodies/DrumBeat"});
    AddControls(stage, controller);
    AddInstrumentTabs(stage.canvas, "Drums");

    // Three backing tracks on the left, two other kits and the pinwheel on the right.
    const BackingTrack tracks[] = {{"Backing Pop", {-8.4f, -0.3f}, Palette::Magenta},
                                   {"Backing March", {-8.4f, -1.7f}, Palette::Blue},
                                   {"Backing Calypso", {-8.4f, -3.1f}, Palette::Teal}};
    AddBackingTracks(stage, root, tracks);
    const SoundChoice kits[] = {{"Instruments/DrumsElectronic", "robot", {8.4f, -1.7f}},
                                {"Instruments/DrumsLatin", "maracas", {8.4f, -3.1f}}};
    // The sound setter is looked up on the controller's own object, so this needs AddConductor to
    // have run. The two listed kits are the alternatives, and the default bank is passed
    // separately.
    AddSoundButtons(stage, root, controller->GetComponent<MusicalInstruments::InstrumentSoundSetter>(), "Instruments/Drums",
                    kits);
    AddPinwheel(stage, root, {8.5f, 1.0f});
}

}  // namespace

void RegisterDrums() { Engine::SceneManager::Register("Drums", Build); }

}  // namespace Content::Scenes
