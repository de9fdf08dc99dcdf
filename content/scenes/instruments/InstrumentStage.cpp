/*
 * Sets up what the instrument scenes have in common and wires it together. MakeStage comes first,
 * because the camera, canvas and pixels per unit it returns feed the other functions. The picture
 * functions paint at the screen's own resolution, and AddSprite puts the results into the world.
 * Keys made by AddKey are then passed to AddConductor, which links them to the sounds, the melody
 * and the lesson. The controller it returns goes to AddControls for the listen button.
 */
#include "content/scenes/instruments/InstrumentStage.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/instruments/AdaptivePiano.h"
#include "music/instruments/Congratulation.h"
#include "music/instruments/LowLatencyAudio.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/instruments/TapParticleExecution.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInput.h"
#include "music/lesson/MelodyTask.h"
#include "music/melodies/NoteSheetSelect.h"
#include "music/melodies/Playback.h"
#include "music/melodies/PlaybackButton.h"
#include "music/notes/NoteSheet.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Content::Instruments {
namespace {
using Engine::Vector2;

// With a button of 170 this leaves 133 - 85 = 48 units between the button and the screen's edge.
constexpr float TOP_ROW = 133;  // canvas units from the top edge to the buttons' centres
constexpr float BUTTON = 170;   // diameter of the corner buttons

// A white stop square with the icons' dark outline, for the listen button while a melody plays.
std::shared_ptr<Engine::Sprite> StopIcon(float side) {
    const float s = Kit::PixelScale();
    // At least 8 pixels, so a tiny side or scale still gives an image that can be drawn on.
    const int px = std::max(8, static_cast<int>(std::lround(side * s)));
    Engine::Image img(px, px);
    const float c = static_cast<float>(px) / 2, half = static_cast<float>(px) * 0.24f;
    Draw::PaintOutlined(
        img, Palette::White, [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, half, half, half * 0.3f); },
        Draw::OUTLINE * s * 0.8f);
    return Draw::ToSprite(std::move(img));
}

}  // namespace

// Builds the camera, the scenery, the two holders for a scene's objects and the canvas. maxShift
// goes to the component that fits top and down to the screen; a scene that stores world positions
// passes 0.
Stage MakeStage(const Kit::Scenery& scenery, float maxShift) {
    Stage stage;
    auto* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 0, -10});
    stage.camera = eye->AddComponent<Engine::Camera>();
    stage.camera->backgroundColor = Palette::SkyBottom;
    // The whole width shows at any aspect: a squarer screen sees more above and below.
    const float width = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, Engine::Screen::height()));
    // The orthographic size is half the visible height, so it follows from the fixed width: a 1600
    // by 900 screen gets 0.28 of WORLD_WIDTH, a 4:3 one 0.375.
    stage.camera->orthographicSize = WORLD_WIDTH / 2 * height / width;
    stage.pixelsPerUnit = width / WORLD_WIDTH;
    Kit::AddBackground(stage.camera, scenery);

    auto* instrument = Engine::GameObject::Create("Instrument");
    // Stays inactive until the fitting component has its limit and both holders.
    instrument->SetActive(false);
    stage.top = Engine::GameObject::Create("Top", instrument->transform())->transform();
    stage.down = Engine::GameObject::Create("Down", instrument->transform())->transform();
    auto* fit = instrument->AddComponent<MusicalInstruments::AdaptivePiano>();
    fit->m_MaxShift = maxShift;
    fit->m_Top = stage.top;
    fit->m_Down = stage.down;
    instrument->AddComponent<MusicalInstruments::LowLatencyAudio>();
    instrument->SetActive(true);

    stage.canvas = Kit::MakeCanvas("Canvas");
    return stage;
}

// Paints a picture of the given world size with one image pixel per screen pixel. At 100 pixels
// per unit a size of 5.4 by 1.6 becomes 540 by 160 pixels. The painter runs before this returns,
// so it may capture the caller's locals by reference.
std::shared_ptr<Engine::Sprite> WorldSprite(const Stage& stage, Vector2 size, const Painter& paint) {
    const float scale = stage.pixelsPerUnit;
    // At least 2 pixels each way, so a very thin shape on a small screen still gets an image.
    const int w = std::max(2, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(2, static_cast<int>(std::lround(size.y * scale)));
    Engine::Image img(w, h);
    paint(img, scale);
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                  {0.5f, 0.5f}, scale);
}

// A named kit picture whose longer edge is side world units, or null when the kit has none by that
// name.
std::shared_ptr<Engine::Sprite> WorldPicture(const Stage& stage, std::string_view name, float side) {
    // The kit makes pictures for canvas units; at this many units they have the world size's pixels.
    auto picture = Kit::Picture(name, side * stage.pixelsPerUnit / std::max(Kit::PixelScale(), 1e-3f));
    if (!picture) return nullptr;
    const Engine::Rect r = picture->rect();
    // The units come from the picture's real pixels, not the size asked for: 200 pixels on the
    // longer edge and a side of 2 give 100 pixels per unit. Rounding in the kit therefore doesn't
    // change the world size.
    return Engine::Sprite::Create(picture->texture(), r, {0.5f, 0.5f}, std::max(r.width, r.height) / side);
}

std::shared_ptr<Engine::Sprite> NoteSprite(const Stage& stage, bool beamed, float side) {
    return WorldSprite(stage, {side, side}, [beamed](Engine::Image& img, float scale) {
        const float n = static_cast<float>(img.width);
        // Positions and radii are fractions of the image, with v counted upward, so the note keeps
        // its shape at any size.
        auto at = [n](float u, float v) { return Vector2{u * n, v * n}; };
        Draw::Shape shape;
        if (beamed) {
            shape = [=](float x, float y) {
                // The right head sits 0.06 higher than the left, and the stems and the beam rise
                // by the same amount. Each stem starts inside its head, so the union has no gap.
                const float heads = Draw::Union(Draw::Ellipse(x, y, at(0.27f, 0.24f), at(0.13f, 0.1f)),
                                                Draw::Ellipse(x, y, at(0.71f, 0.3f), at(0.13f, 0.1f)));
                const float stems = Draw::Union(Draw::Capsule(x, y, at(0.38f, 0.26f), at(0.38f, 0.8f), 0.04f * n),
                                                Draw::Capsule(x, y, at(0.82f, 0.32f), at(0.82f, 0.86f), 0.04f * n));
                const float beam = Draw::Capsule(x, y, at(0.38f, 0.8f), at(0.82f, 0.86f), 0.065f * n);
                return Draw::Union(Draw::Union(heads, stems), beam);
            };
        } else {
            shape = [=](float x, float y) {
                const float head = Draw::Ellipse(x, y, at(0.38f, 0.24f), at(0.16f, 0.12f));
                const float stem = Draw::Capsule(x, y, at(0.52f, 0.26f), at(0.52f, 0.84f), 0.045f * n);
                const float flag = Draw::Capsule(x, y, at(0.52f, 0.84f), at(0.76f, 0.62f), 0.05f * n);
                return Draw::Union(Draw::Union(head, stem), flag);
            };
        }
        Draw::PaintOutlined(img, Palette::White, shape, Draw::OUTLINE * scale / 100);
    });
}

std::shared_ptr<Engine::Sprite> GlowSprite(const Stage& stage, Engine::Color colour, float side) {
    return WorldSprite(stage, {side, side}, [colour](Engine::Image& img, float) {
        const float c = static_cast<float>(img.width) / 2;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // The distance from the middle to the pixel's centre, as a share of the radius: 0
                // in the middle, 1 at the edge and up to about 1.4 in the corners.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
                // Solid up to 0.375 of the radius, then fading evenly: 0.8 at half way and 0 at
                // the edge. The clamp keeps the corners from going negative.
                const float a = std::clamp(1.6f * (1 - d), 0.0f, 1.0f);
                img.At(x, y) = Engine::Color32::From({colour.r, colour.g, colour.b, colour.a * a});
            }
    });
}

// The position is relative to the parent, and a higher order is drawn in front.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const std::string& name, Vector2 position,
                                  std::shared_ptr<Engine::Sprite> sprite, int order) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->sortingOrder = order;
    return renderer;
}

// A key is a touch area with a tone and two audio helpers, one for the long sound and one for the
// ending, so the two don't share a helper. It has no picture or view; the scene adds those.
MusicalInstruments::NoteInput* AddKey(Engine::Transform* parent, MusicalInstruments::Tone tone, Vector2 position, Vector2 size) {
    auto* go = Engine::GameObject::Create("Key " + tone.Name(), parent);
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    go->AddComponent<Engine::BoxCollider2D>()->size = size;
    auto* key = go->AddComponent<MusicalInstruments::NoteInput>();
    key->m_Tone = tone;
    key->m_LongHelper = go->AddComponent<MusicalInstruments::AudioHelper>();
    key->m_EndingHelper = go->AddComponent<MusicalInstruments::AudioHelper>();
    return key;
}

MusicalInstruments::MusicalInstrumentController* AddConductor(const Stage& stage, const Conductor& parts) {
    using namespace MusicalInstruments;
    auto* host = Engine::GameObject::Create("Conductor");
    // Inactive until the parts below are linked, since they refer to one another.
    host->SetActive(false);
    std::vector<Engine::Ref<NoteInput>> keys(parts.keys.begin(), parts.keys.end());

    auto* sounds = host->AddComponent<InstrumentSoundSetter>();
    sounds->m_NoteInputs = keys;
    // The key list and the bank must both be in place before SetSounds is called.
    sounds->SetMusicInstrument(MusicBubbleGame::MusicInstrument::Load(parts.bank));
    sounds->SetSounds();

    auto* controller = host->AddComponent<MusicalInstrumentController>();
    controller->m_NoteInputs = keys;
    controller->m_Playback = host->AddComponent<Playback>();
    controller->m_NoteSheetSelect = host->AddComponent<NoteSheetSelect>();
    // A scene may bring its own lesson or congratulation; otherwise a plain one is added here.
    controller->m_MelodyTask = parts.lesson ? parts.lesson : host->AddComponent<MelodyTask>();
    controller->m_Congratulation = parts.congratulation ? parts.congratulation : host->AddComponent<Congratulation>();
    controller->m_NoteSheet = NoteSheet::Load(parts.melody);

    auto* taps = host->AddComponent<TapParticleExecution>();
    taps->m_Camera = stage.camera;
    // Without the burst effect the particle field stays empty and the rest is set up as usual.
    if (auto* burst = Engine::Resources::Instantiate("Music/TapBurst", host->transform()))
        taps->m_Particle = burst->GetComponent<Engine::ParticleSystem>();
    controller->m_TapParticleExecution = taps;

    // The scene opens on a lesson of its melody (the base lesson just waits for the listen button).
    auto* start = host->AddComponent<DelayedCallComponent>();
    Engine::Ref<MusicalInstrumentController> ref = controller;
    // The lesson starts from a delayed call, not from here, so the caller can finish building the
    // scene first. The reference is tested in case the controller is gone by then.
    start->m_OnCall = [ref] {
        if (auto* c = ref.Get()) c->StartTask();
    };
    host->SetActive(true);
    return controller;
}

void AddControls(const Stage& stage, MusicalInstruments::MusicalInstrumentController* controller) {
    auto* home = Kit::AddSceneButton(stage.canvas, Kit::Icon::Home, "FunGamesMenu", {0, 0}, BUTTON, Palette::Blue);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    // Measured from the top left corner, so a positive x and a negative y lead into the screen.
    home->gameObject()->rectTransform()->SetAnchoredPosition({TOP_ROW, -TOP_ROW});

    Scenes::AddPauseControls(stage.canvas, {-TOP_ROW, -TOP_ROW}, BUTTON);

    // The listen button, bigger and brighter: it plays the melody on the keys, or stops it.
    auto* listen = Kit::AddIconButton(stage.canvas, "Listen", {0, 0}, BUTTON + 30, Kit::Icon::Play, Palette::Orange);
    Kit::Pin(listen->gameObject()->rectTransform(), {1, 1});
    // The centre lies at -133 - 170 - 50 = -353. The button is 200 wide, so its right edge is at
    // -253, 35 units clear of a pause button reaching to -218.
    listen->gameObject()->rectTransform()->SetAnchoredPosition({-TOP_ROW - BUTTON - 50, -TOP_ROW});
    auto* look = listen->gameObject()->AddComponent<MusicalInstruments::PlaybackButton>();
    if (auto* icon = listen->transform()->Find("Icon")) look->m_Image = icon->gameObject()->GetComponent<Engine::UI::Image>();
    // The idle picture is taken from the button's own icon, so it returns to what the kit drew. If
    // there is no icon, this stays unset.
    if (auto* image = look->m_Image.Get()) look->m_IsNotPlayingSprite = image->sprite();
    look->m_IsPlayingSprite = StopIcon((BUTTON + 30) * 0.62f);
    controller->m_PlaybackButton = look;
    Engine::Ref<MusicalInstruments::MusicalInstrumentController> ref = controller;
    listen->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->StartPlayback();
    });
}

// Ties the picture to its parent's edges, so it resizes along with it. A margin of 0.1 makes it
// fill the parent from 10 to 90 percent each way; the margin must stay below 0.5 or the anchors
// cross. Null is ignored.
void GrowWithParent(Engine::RectTransform* picture, float margin) {
    if (!picture) return;
    picture->SetAnchorMin({margin, margin});
    picture->SetAnchorMax({1 - margin, 1 - margin});
    // With no extra size, the picture is exactly the area between its anchors.
    picture->SetSizeDelta({0, 0});
    picture->SetAnchoredPosition({0, 0});
}

}  // namespace Content::Instruments
