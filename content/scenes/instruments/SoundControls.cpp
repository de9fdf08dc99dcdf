/*
 * Builds the round buttons and toys that stand beside an instrument, painting most of their
 * pictures in code. AddRoundButton gives the backing track, sound and bubble buttons their common
 * body of collider, face and picture; the pinwheel has a body of its own. Each builder switches
 * its object off, adds the behaviour component, fills in its fields and only then switches the
 * object on, so that no component becomes active half configured. New buttons should keep that
 * order.
 */
#include "content/scenes/instruments/SoundControls.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/kit/Kit.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/guitar/GuitarBackgroundMusicButton.h"
#include "music/backing/BackgroundMusicButton.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/sounds/InstrumentSetSoundButton.h"
#include "music/sounds/InstrumentSoundSwitch.h"
#include "music/toys/BubbleButton.h"
#include "music/toys/SpiralButton.h"

namespace Content::Instruments {
namespace {
using Engine::Vector2;

constexpr Engine::Color CHOSEN = Palette::Yellow;  // a button's face while it is on

// A white round face with the style's outline and shadow; the button tints it while on.
std::shared_ptr<Engine::Sprite> FaceSprite(const Stage& stage) {
    // The picture is 0.3 larger than the button, which leaves 0.15 on each side for the outline
    // and the shadow. Without that margin they would be cut off at the edge.
    return WorldSprite(stage, {TOGGLE + 0.3f, TOGGLE + 0.3f}, [](Engine::Image& img, float scale) {
        const float c = static_cast<float>(img.width) / 2, s = scale / 100;
        auto face = [=](float x, float y) { return Draw::Circle(x, y, {c, c}, TOGGLE / 2 * scale); };
        Draw::PaintShadow(img, face, 8 * s, {0, -5 * s});
        Draw::PaintShaded(img, Palette::White, face, {.outline = Draw::OUTLINE * s, .shade = 0.1f});
    });
}

// A round 2D button under `parent`: a collider, the tintable face, and a picture over it.
Engine::GameObject* AddRoundButton(const Stage& stage, Engine::Transform* parent, const std::string& name, Vector2 at,
                                   std::shared_ptr<Engine::Sprite> picture, Engine::SpriteRenderer** face) {
    // The object is returned active, so callers switch it off before they add their button
    // component. The face goes out through the pointer, which must not be null, because the
    // callers store it as the image to tint.
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    // The same radius as the circle in FaceSprite, 0.65, so the touch area matches what is drawn.
    // Both follow TOGGLE.
    go->AddComponent<Engine::CircleCollider2D>()->radius = TOGGLE / 2;
    *face = AddSprite(go->transform(), "Face", {0, 0}, FaceSprite(stage), 30);
    // AddBackingTracks looks this child up by the name "Picture"; a rename here must be made there
    // too. Order 31 keeps it over the face's 30.
    AddSprite(go->transform(), "Picture", {0, 0}, std::move(picture), 31);
    return go;
}

std::shared_ptr<Engine::Sprite> BubbleSprite(const Stage& stage, float side) {
    return WorldSprite(stage, {side, side}, [](Engine::Image& img, float) {
        // All measures derive from the image's width, so the scale is not needed. The radius of
        // 0.9 leaves a tenth of the half width free around the bubble.
        const float c = static_cast<float>(img.width) / 2, r = c * 0.9f;
        Draw::Paint(img, Palette::Sky.WithAlpha(0.25f), [=](float x, float y) { return Draw::Circle(x, y, {c, c}, r); });
        Draw::Paint(img, Palette::White.WithAlpha(0.9f), [=](float x, float y) {
            return Draw::Ring(Draw::Circle(x, y, {c, c}, r), r * 0.06f);
        });
        // A glint at the upper left. Its centre lies about 0.57 r from the bubble's and its own
        // radius is 0.16 r, so it ends at 0.73 r, well inside the rim.
        Draw::Paint(img, Palette::White.WithAlpha(0.9f), [=](float x, float y) {
            return Draw::Circle(x, y, {c - r * 0.4f, c + r * 0.4f}, r * 0.16f);
        });
    });
}

// Four bright blades around a pin, each a triangle folded to one side.
std::shared_ptr<Engine::Sprite> PinwheelSprite(const Stage& stage, float side) {
    return WorldSprite(stage, {side, side}, [](Engine::Image& img, float scale) {
        const float c = static_cast<float>(img.width) / 2, r = c * 0.92f, s = scale / 100;
        const Engine::Color colours[] = {Palette::Red, Palette::Yellow, Palette::Blue, Palette::Green};
        for (int i = 0; i < 4; ++i) {
            // A quarter turn per blade: 0, 90, 180 and 270 degrees. The helper below turns an
            // angle relative to the blade and a radius into a point around the pin.
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2;
            auto at = [&](float angle, float radius) {
                return Vector2{c + std::cos(a + angle) * radius, c + std::sin(a + angle) * radius};
            };
            // The corners are the pin, the tip at the full radius, and a shorter corner 0.9
            // radians further on. A blade thus covers about 52 of its 90 degrees, and the gap of
            // 38 keeps the four apart.
            const std::array<Vector2, 3> blade{Vector2{c, c}, at(0, r), at(0.9f, r * 0.62f)};
            Draw::PaintShaded(img, colours[i], [&](float x, float y) { return Draw::Polygon(x, y, blade); },
                              {.outline = 4 * s, .highlight = 0.25f});
        }
        // Painted last, so that the pin covers the point where the blades meet.
        Draw::PaintOutlined(
            img, Palette::White,
            [=](float x, float y) {
                return Draw::Circle(x, y, {c, c}, 0.08f * scale);
            },
            3 * s);
    });
}

std::shared_ptr<Engine::Sprite> StickSprite(const Stage& stage, float length) {
    return WorldSprite(stage, {0.4f, length}, [](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, h = static_cast<float>(img.height);
        Draw::PaintShaded(img, Palette::Peach,
                          [=](float x, float y) {
                              return Draw::Capsule(x, y, {cx, 0.1f * scale}, {cx, h - 0.1f * scale}, 0.07f * scale);
                          },
                          {.outline = 4 * scale / 100, .highlight = 0});
    });
}

}  // namespace

std::vector<MusicalInstruments::BackgroundMusicButton*> AddBackingTracks(const Stage& stage, Engine::Transform* parent,
                                                                         std::span<const BackingTrack> tracks, bool pressing) {
    std::vector<MusicalInstruments::BackgroundMusicButton*> buttons;
    // The buttons come back in the order of the tracks, and no tracks give an empty vector. The
    // music name must not be null, as it is joined into the object's name.
    for (const BackingTrack& track : tracks) {
        Engine::SpriteRenderer* face = nullptr;
        auto* go = AddRoundButton(stage, parent, std::string("Track ") + track.music, track.at,
                                  NoteSprite(stage, buttons.size() % 2 == 1, TOGGLE * 0.7f), &face);
        go->SetActive(false);
        // The track's colour goes on the note picture, not on the face, which is left to the
        // button for its active colour.
        go->transform()->Find("Picture")->gameObject()->GetComponent<Engine::SpriteRenderer>()->color = track.colour;
        // Both kinds are handled through the base pointer, so the fields below are set the same
        // way for either.
        MusicalInstruments::BackgroundMusicButton* button =
            pressing ? go->AddComponent<MusicalInstruments::GuitarBackgroundMusicButton>()
                     : go->AddComponent<MusicalInstruments::BackgroundMusicButton>();
        // The number differs from SOUND_GROUP, so tracks and sound buttons form separate groups
        // when a scene has both.
        button->m_Group = BACKING_GROUP;
        button->m_MusicName = track.music;
        button->m_MainButtonImage = face;
        button->m_ActiveColor = CHOSEN;
        go->SetActive(true);
        buttons.push_back(button);
    }
    return buttons;
}

std::vector<MusicalInstruments::InstrumentSetSoundButton*> AddSoundButtons(const Stage& stage, Engine::Transform* parent,
                                                                           MusicalInstruments::InstrumentSoundSetter* sounds,
                                                                           const std::string& defaultBank,
                                                                           std::span<const SoundChoice> choices) {
    // The switch is set up and active before the first button exists. It alone receives the sound
    // setter and the default bank; a button gets its own bank and the group number.
    auto* host = Engine::GameObject::Create("Sound Switch", parent);
    host->SetActive(false);
    auto* change = host->AddComponent<MusicalInstruments::InstrumentSoundSwitch>();
    change->m_InstrumentSoundSetter = sounds;
    change->m_DefaultMusicInstrument = MusicBubbleGame::MusicInstrument::Load(defaultBank);
    host->SetActive(true);
    std::vector<MusicalInstruments::InstrumentSetSoundButton*> buttons;
    for (const SoundChoice& choice : choices) {
        Engine::SpriteRenderer* face = nullptr;
        auto* go = AddRoundButton(stage, parent, std::string("Sound ") + choice.picture, choice.at,
                                  WorldPicture(stage, choice.picture, TOGGLE * 0.62f), &face);
        go->SetActive(false);
        auto* button = go->AddComponent<MusicalInstruments::InstrumentSetSoundButton>();
        button->m_Group = SOUND_GROUP;
        button->m_MusicInstrument = MusicBubbleGame::MusicInstrument::Load(choice.bank);
        button->m_MainButtonImage = face;
        button->m_ActiveColor = CHOSEN;
        go->SetActive(true);
        buttons.push_back(button);
    }
    return buttons;
}

MusicalInstruments::BubbleButton* AddBubbleButton(const Stage& stage, Engine::Transform* parent, Vector2 at) {
    Engine::SpriteRenderer* face = nullptr;
    auto* go = AddRoundButton(stage, parent, "Bubbles", at, WorldPicture(stage, "bubbles", TOGGLE * 0.66f), &face);
    go->SetActive(false);
    auto* button = go->AddComponent<MusicalInstruments::BubbleButton>();
    button->m_Sound = "pop 1";
    button->m_MainButtonImage = face;
    // One picture is painted and shared by both streams.
    auto bubble = BubbleSprite(stage, 0.7f);
    for (int i = 0; i < 2; ++i) {
        auto* stream = Engine::GameObject::Create("Bubbles " + std::to_string(i), go->transform());
        auto* particles = stream->AddComponent<Engine::ParticleSystem>();
        // The streams lean to opposite sides by about 22 degrees (0.4 across to 1 up), and the
        // positive gravity lifts the bubbles. A run gives 5 at once and about 6 * 1.2 = 7 more
        // over its duration.
        particles->main = {.burstCount = 5,
                           .rateOverTime = 6,
                           .duration = 1.2f,
                           .startLifetime = 2.2f,
                           .minSpeed = 0.8f,
                           .maxSpeed = 2.0f,
                           .spreadDegrees = 70,
                           .direction = {i == 0 ? -0.4f : 0.4f, 1},
                           .gravity = {0, 0.3f},
                           .startSize = 0.35f,
                           .endSize = 0.8f,
                           .maxSpinDegrees = 0,
                           .sprite = bubble,
                           .sortingOrder = 140};
        button->m_ParticleSystems.emplace_back(particles);
    }
    go->SetActive(true);
    return button;
}

MusicalInstruments::SpiralButton* AddPinwheel(const Stage& stage, Engine::Transform* parent, Vector2 at) {
    auto* go = Engine::GameObject::Create("Pinwheel", parent);
    go->SetActive(false);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    // Covers the whole wheel: its blades reach 0.95 * 0.92 = 0.87 units from the pin. The lower
    // stick lies outside and takes no touch.
    go->AddComponent<Engine::CircleCollider2D>()->radius = 0.9f;
    // The stick is 2 long and centred 1 below the pin, so its upper end lies at the wheel's
    // middle, hidden by the wheel's higher order.
    AddSprite(go->transform(), "Stick", {0, -1.0f}, StickSprite(stage, 2.0f), 29);
    auto* wheel = AddSprite(go->transform(), "Wheel", {0, 0}, PinwheelSprite(stage, 1.9f), 30);
    auto* toy = go->AddComponent<MusicalInstruments::SpiralButton>();
    toy->m_Sound = "twinkle";
    // Only the wheel is handed over for turning, so the stick stands still. The wheel sits at the
    // object's origin and turns about its pin.
    toy->m_RotatingPart = wheel->transform();
    toy->m_RotateTarget = {0, 0, -150};
    go->SetActive(true);
    return toy;
}

}  // namespace Content::Instruments
