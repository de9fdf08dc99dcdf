/*
 * Builds the flute scene: a painted flute with a row of playable holes, a slider for choosing
 * which instrument's sound the keys use, and buttons for backing tracks. Build runs the steps in a
 * fixed order, because the conductor needs the finished keys and the slider needs the sound setter
 * found beside the conductor's controller. The pictures are drawn in code from shapes measured in
 * world units and multiplied by a pixel scale. Nothing is kept in globals: the created objects
 * hang under the scene's root and refer to one another through their fields.
 */
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/scenes/instruments/SoundControls.h"
#include "content/templates/InstrumentTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/equalizer/EqualizerHandler.h"
#include "music/equalizer/EqualizerInstrument.h"
#include "music/equalizer/SoundEqualizer.h"
#include "music/instruments/FluteNoteInputView.h"
#include "music/instruments/FluteParticles.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/keys/NoteInput.h"
#include "shell/playcomponents/MouseEvents.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;

// The row has to fit on the tube: the last hole sits at -4.6 + 7 * 1.55 = 6.25, short of the foot
// at 7.6. A ninth would land at 7.8, past the end.
constexpr int HOLES = 8;
constexpr float FLUTE_Y = -0.9f;
constexpr float FLUTE_LEFT = -8.4f, FLUTE_RIGHT = 7.6f;  // the mouthpiece's end and the foot
constexpr float TUBE = 1.3f;                             // the tube's height
constexpr float HOLE_STEP = 1.55f;
constexpr float FIRST_HOLE = -4.6f;
constexpr Engine::Color SILVER{0.80f, 0.84f, 0.90f};
constexpr Engine::Color HOLE_COLOURS[HOLES] = {Palette::Red,   Palette::Orange, Palette::Yellow, Palette::Lime,
                                               Palette::Green, Palette::Sky,    Palette::Blue,   Palette::Violet};

float HoleX(int i) { return FIRST_HOLE + HOLE_STEP * static_cast<float>(i); }

// The flute's tube with its lip plate near the left end and rings at the joints.
std::shared_ptr<Engine::Sprite> FluteSprite(const Stage& stage) {
    // The extra 0.4 and 1.0 leave a border of 0.2 at the sides and 0.5 above and below, so the
    // outline and shadow are not cut off. The whole picture is 16.4 by 2.3 units.
    const Vector2 size{FLUTE_RIGHT - FLUTE_LEFT + 0.4f, TUBE + 1.0f};
    return WorldSprite(stage, size, [](Engine::Image& img, float scale) {
        // Dividing by 100 lets strokes and shadow offsets be written as pixels at 100 pixels per
        // unit, while still growing with the real scale.
        const float w = static_cast<float>(img.width), cy = static_cast<float>(img.height) / 2, s = scale / 100;
        const float left = 0.2f * scale, right = w - 0.2f * scale, r = TUBE / 2 * scale;
        auto tube = [=](float x, float y) {
            return Draw::RoundedBox(x, y, (left + right) / 2, cy, (right - left) / 2, r, r * 0.5f);
        };
        // Later paints cover earlier ones, so the shadow goes first, then the tube, the rings and
        // the lip plate. Shadow and body share one shape function and therefore stay aligned.
        Draw::PaintShadow(img, tube, 10 * s, {0, -8 * s});
        Draw::PaintShaded(img, SILVER, tube, {.outline = Draw::OUTLINE * s, .shade = 0.18f, .highlight = 0.6f});
        for (float at : {2.6f, 11.6f, 14.9f})  // the joints' rings, in units from the left end
            Draw::PaintShaded(img, Palette::Yellow,
                              [=](float x, float y) {
                                  // The half height is 6% more than the tube's, so the rings stand
                                  // slightly proud of it.
                                  return Draw::RoundedBox(x, y, left + at * scale, cy, 0.12f * scale, r * 1.06f, 0.06f * scale);
                              },
                              {.outline = 3 * s, .highlight = 0.4f});
        // The lip plate, where the breath goes in.
        Draw::PaintShaded(img, SILVER,
                          [=](float x, float y) {
                              return Draw::Ellipse(x, y, {left + 1.2f * scale, cy + r * 0.1f}, {0.55f * scale, r * 0.75f});
                          },
                          {.outline = 4 * s, .highlight = 0.5f});
        // The dark opening uses the same centre as the plate above; move both together.
        Draw::PaintOutlined(
            img, Palette::Outline,
            [=](float x, float y) {
                return Draw::Ellipse(x, y, {left + 1.2f * scale, cy + r * 0.1f}, {0.22f * scale, r * 0.28f});
            },
            0);
    });
}

// A hole: a dark opening inside a bright ring, which shrinks and greys while pressed.
std::shared_ptr<Engine::Sprite> HoleSprite(const Stage& stage, Engine::Color ring) {
    return WorldSprite(stage, {1.2f, 1.2f}, [ring](Engine::Image& img, float scale) {
        // The sprite is square, so half the width serves as the centre on both axes.
        const float c = static_cast<float>(img.width) / 2, s = scale / 100;
        Draw::PaintShaded(img, ring,
                          [=](float x, float y) {
                              return Draw::Circle(x, y, {c, c}, 0.5f * scale);
                          },
                          {.outline = 4 * s});
        Draw::PaintOutlined(
            img, Draw::Darker(Palette::Outline, 0.1f),
            [=](float x, float y) {
                // With radii of 0.5 and 0.26, a coloured band 0.24 units wide stays visible around
                // the opening.
                return Draw::Circle(x, y, {c, c}, 0.26f * scale);
            },
            0);
    });
}

// Places the flute, one shared breath emitter and the keys under root, and returns the keys from
// left to right, which is also from low to high. The sorting orders put the holes (12) above the
// tube (10).
std::vector<MusicalInstruments::NoteInput*> AddFlute(const Stage& stage, Engine::Transform* root) {
    AddSprite(root, "Flute", {(FLUTE_LEFT + FLUTE_RIGHT) / 2, FLUTE_Y}, FluteSprite(stage), 10);
    // The breath comes out of the flute's foot.
    auto* breathHost = Engine::GameObject::Create("Breath", root);
    // The object stays inactive until its particle system has been assigned, so the component does
    // not go live half set up.
    breathHost->SetActive(false);
    breathHost->transform()->SetLocalPosition({FLUTE_RIGHT + 0.2f, FLUTE_Y, 0});
    auto* breath = breathHost->AddComponent<MusicalInstruments::FluteParticles>();
    // If the template yields no object, the particle system field is left as it was and the keys
    // are still built with this breath component.
    if (auto* puff = Engine::Resources::Instantiate(Templates::FLUTE_BREATH_TEMPLATE, breathHost->transform()))
        breath->m_ParticleSystem = puff->GetComponent<Engine::ParticleSystem>();
    breathHost->SetActive(true);

    std::vector<MusicalInstruments::NoteInput*> keys;
    // Note and octave both come from the index: holes 0 to 6 take the seven notes of octave 4, and
    // hole 7 wraps to note 0 of octave 5. Key width equals the hole spacing, so neighbours meet
    // without overlapping. The height of 3.4 around y = -0.9 reaches from -2.6 to 0.8, which keeps
    // the keys below the slider's knob, whose collider starts at 1.1.
    for (int i = 0; i < HOLES; ++i) {
        // Big keys: the whole height around the flute, not only the hole.
        auto* key =
            AddKey(root, {static_cast<MusicalInstruments::Note>(i % 7), 4 + i / 7}, {HoleX(i), FLUTE_Y}, {HOLE_STEP, 3.4f});
        auto* view = key->gameObject()->AddComponent<MusicalInstruments::FluteNoteInputView>();
        view->m_Button = AddSprite(key->transform(), "Hole", {0, 0}, HoleSprite(stage, HOLE_COLOURS[i]), 12);
        view->m_PressedScale = {0.8f, 0.8f, 1};
        // All the holes drive the same emitter, since the air leaves the flute at one place.
        view->m_FluteParticles = breath;
        key->m_NoteInputView = view;
        keys.push_back(key);
    }
    return keys;
}

// ---- The equalizer: a slider whose knob glides to the instrument the child taps ----

std::shared_ptr<Engine::Sprite> TrackSprite(const Stage& stage, float length) {
    return WorldSprite(stage, {length + 0.6f, 0.7f}, [length](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2, s = scale / 100;
        auto track = [=](float x, float y) {
            // The bar runs 0.2 units past the knob's stops at both ends. For a length of 9.6 it is
            // 10.0 wide inside a 10.2 sprite.
            return Draw::RoundedBox(x, y, cx, cy, length / 2 * scale + 0.2f * scale, 0.14f * scale, 0.14f * scale);
        };
        Draw::PaintShaded(img, Palette::Lavender, track, {.outline = 4 * s, .highlight = 0.3f});
    });
}

// Draws a disc of radius 0.45 with a white dot. The collider given to the knob in AddEqualizer is
// larger, at 0.6, which makes it easier to grab.
std::shared_ptr<Engine::Sprite> KnobSprite(const Stage& stage) {
    return WorldSprite(stage, {1.2f, 1.2f}, [](Engine::Image& img, float scale) {
        const float c = static_cast<float>(img.width) / 2, s = scale / 100;
        auto knob = [=](float x, float y) { return Draw::Circle(x, y, {c, c}, 0.45f * scale); };
        Draw::PaintShadow(img, knob, 6 * s, {0, -4 * s});
        Draw::PaintShaded(img, Palette::Orange, knob, {.outline = Draw::OUTLINE * s});
        Draw::PaintOutlined(
            img, Palette::White,
            [=](float x, float y) {
                return Draw::Circle(x, y, {c, c}, 0.14f * scale);
            },
            3 * s);
    });
}

// Builds the slider, its knob and the row of instrument pictures, then links them to the given
// sound setter. The slider object is inactive throughout, so its components are switched on
// together once their references are filled in.
void AddEqualizer(const Stage& stage, Engine::Transform* root, MusicalInstruments::InstrumentSoundSetter* sounds) {
    namespace Eq = MusicalInstruments::Equalizer;
    struct Choice {
        const char* picture;
        const char* bank;
    };
    // The first entry must name the same bank that Build gives the conductor, because it is the
    // one marked as selected at the start.
    const Choice choices[] = {{"flute", "Instruments/Flute"},
                              {"violin", "Instruments/Violin"},
                              {"saxophone", "Instruments/Saxophone"},
                              {"trumpet", "Instruments/Trumpet"}};
    constexpr float SPAN = 3.2f, TRACK_Y = 1.7f, PICTURES_Y = 2.85f;
    // Centres the row on x = 0 whatever the number of choices. Four choices give -3.2 * 3 / 2 =
    // -4.8, so the pictures stand at -4.8, -1.6, 1.6 and 4.8, and the track is 9.6 long.
    const float first = -SPAN * (static_cast<float>(std::size(choices)) - 1) / 2;
    auto* slider = Engine::GameObject::Create("Equalizer", root);
    slider->SetActive(false);
    AddSprite(slider->transform(), "Track", {0, TRACK_Y}, TrackSprite(stage, -2 * first), 20);

    auto* knobGo = Engine::GameObject::Create("Knob", slider->transform());
    // The knob starts under the first picture, matching the initial selection made below.
    knobGo->transform()->SetLocalPosition({first, TRACK_Y, 0});
    knobGo->AddComponent<Engine::CircleCollider2D>()->radius = 0.6f;
    AddSprite(knobGo->transform(), "Face", {0, 0}, KnobSprite(stage), 22);
    auto* knob = knobGo->AddComponent<Eq::Handler>();
    knob->m_RaycastCamera = stage.camera;
    // The stops lie under the outermost pictures. The sign of x decides which one is set, so at
    // least two choices are needed: with one, first would be zero and both passes would set the
    // right border.
    for (float x : {first, -first}) {
        auto* border = Engine::GameObject::Create("Border", slider->transform());
        border->transform()->SetLocalPosition({x, TRACK_Y, 0});
        (x < 0 ? knob->m_LeftBorder : knob->m_RightBorder) = border->transform();
    }
    for (size_t i = 0; i < std::size(choices); ++i) {
        auto* go = Engine::GameObject::Create(std::string("Instrument ") + choices[i].picture, slider->transform());
        go->transform()->SetLocalPosition({first + SPAN * static_cast<float>(i), PICTURES_Y, 0});
        go->AddComponent<Engine::CircleCollider2D>()->radius = 0.75f;
        auto* picture = AddSprite(go->transform(), "Picture", {0, 0}, WorldPicture(stage, choices[i].picture, 1.3f), 21);
        auto* instrument = go->AddComponent<Eq::Instrument>();
        instrument->m_SelectedImage = picture->transform();
        instrument->m_ActiveScale = {1.3f, 1.3f, 1};
        instrument->m_MusicInstrument = MusicBubbleGame::MusicInstrument::Load(choices[i].bank);
        // The listener outlives this loop pass, so it captures a Ref by value and checks it before
        // clicking, rather than relying on a raw pointer.
        Engine::Ref<Eq::Instrument> ref = instrument;
        go->AddComponent<MouseEvents>()->OnMouseUpAsButtonEvent.AddListener([ref] {
            if (auto* it = ref.Get()) it->Click();
        });
        // Instruments are added in the same left-to-right order as their pictures.
        knob->m_Instruments.emplace_back(instrument);
        if (i == 0) {  // the flute's own sound to begin with
            // The scale is set directly so that the picture is already enlarged when the scene
            // appears, in step with its selected state.
            picture->transform()->SetLocalScale(instrument->m_ActiveScale);
            instrument->SetSelected(true);
        }
    }
    auto* equalizer = slider->AddComponent<Eq::SoundEqualizer>();
    equalizer->m_Handler = knob;
    equalizer->m_InstrumentSoundSetter = sounds;
    slider->SetActive(true);
}

// Assembles the scene from the stage upwards. AddFlute has to come before AddConductor, which
// takes the keys, and AddConductor before AddControls and AddEqualizer, which use its controller.
void Build() {
    const Stage stage = MakeStage({.ground = Kit::Ground::Beach,
                                   .sun = false,
                                   .seed = 35,
                                   .props = {{"scenery/PineTree", -860, 300}, {"scenery/Bush", 860, 130}}},
                                  2.0f);
    auto* root = Engine::GameObject::Create("Flute", stage.down)->transform();
    const auto keys = AddFlute(stage, root);
    auto* controller = AddConductor(stage, {.keys = keys, .bank = "Instruments/Flute", .melody = "Melodies/TwinkleTwinkle"});
    AddControls(stage, controller);
    AddInstrumentTabs(stage.canvas, "Flute");
    // The setter is looked up on the controller's own object, so the slider changes the sound of
    // the same instrument the keys play.
    AddEqualizer(stage, root, controller->GetComponent<MusicalInstruments::InstrumentSoundSetter>());

    // The buttons are 1.6 units apart at y = -3.1, with their centres below the keys' lower edge
    // at -2.6.
    const BackingTrack tracks[] = {{"Backing Waltz", {-7.6f, -3.1f}, Palette::Magenta},
                                   {"Backing Folk", {-6.0f, -3.1f}, Palette::Orange},
                                   {"Backing Lullaby", {-4.4f, -3.1f}, Palette::Indigo}};
    AddBackingTracks(stage, root, tracks);
    AddBubbleButton(stage, root, {7.8f, -3.1f});
}

}  // namespace

// Hands Build over as a function under the scene's name; nothing is built at this point.
void RegisterFlute() { Engine::SceneManager::Register("Flute", Build); }

}  // namespace Content::Scenes
