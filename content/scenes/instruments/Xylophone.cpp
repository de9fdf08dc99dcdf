/*
 * Builds the "Xylophone" scene: eight coloured bars on two rails, crossed mallets, and toggles
 * that change the bars' sound. BarLength and BarX define the instrument's shape, and both the
 * rails and the keys are placed from them, so they stay aligned when a size changes. Build
 * collects the keys from low to high for the conductor, then takes the sound setter from the
 * controller's object for the toggles. The conductor must therefore exist before the toggles are
 * made.
 */
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/sounds/InstrumentSwitchToggle.h"
#include "music/instruments/XylophoneButtonInputView.h"
#include "music/keys/NoteInput.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;

// BAR_COLOURS needs one entry per bar, so a larger count needs more colours. The notes follow by
// themselves, as Build derives them from the index.
constexpr int BARS = 8;
constexpr float BAR_WIDTH = 1.75f;
// The distance between the middles of neighbouring bars: 2.25 less the width of 1.75 leaves a gap
// of 0.5.
constexpr float BAR_STEP = 2.25f;
constexpr float LONGEST = 5.6f, SHORTEST = 3.7f;  // the low C's bar and the high C's
constexpr float BARS_Y = -1.0f;
constexpr Engine::Color BAR_COLOURS[BARS] = {Palette::Red,   Palette::Orange, Palette::Yellow, Palette::Lime,
                                             Palette::Green, Palette::Sky,    Palette::Blue,   Palette::Violet};
constexpr Engine::Color WOOD{0.60f, 0.38f, 0.22f};

// Goes evenly from LONGEST at 0 to SHORTEST at BARS - 1, so a bar is 1.9 / 7 = 0.27 shorter than
// the one before. The cast keeps the division out of whole numbers. BARS must be above 1, or it
// divides by zero.
float BarLength(int i) { return LONGEST + (SHORTEST - LONGEST) * static_cast<float>(i) / (BARS - 1); }
// Centres the row on x = 0: bar 0 is at -3.5 * 2.25 = -7.875 and bar 7 at 7.875.
float BarX(int i) { return (static_cast<float>(i) - (BARS - 1) / 2.0f) * BAR_STEP; }

std::shared_ptr<Engine::Sprite> BarSprite(const Stage& stage, Vector2 size, Engine::Color colour) {
    return WorldSprite(stage, size + Vector2{0.3f, 0.3f}, [size, colour](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        const float hw = size.x * scale / 2, hh = size.y * scale / 2, s = scale / 100;
        auto bar = [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, 0.4f * scale); };
        Draw::PaintShadow(img, bar, 8 * s, {0, -6 * s});
        Draw::PaintShaded(img, colour, bar, {.outline = Draw::OUTLINE * s, .halfSize = {hw, hh}});
        // The two pins that hold the bar on its rails.
        for (float v : {0.22f, 0.78f})
            Draw::PaintOutlined(
                img, Palette::LightGrey,
                [=](float x, float y) {
                    // The pins sit at 0.22 and 0.78 of the bar's length from its lower end.
                    // AddFrame uses the same two fractions for the rails, so change them in both
                    // places.
                    return Draw::Circle(x, y, {cx, cy - hh + v * 2 * hh}, 0.13f * scale);
                },
                3 * s);
    });
}

// A glow ring around a bar: the lesson's highlight.
std::shared_ptr<Engine::Sprite> BarGlow(const Stage& stage, Vector2 size) {
    return WorldSprite(stage, size + Vector2{0.8f, 0.8f}, [size](Engine::Image& img, float scale) {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        // The ring runs 0.18 outside the bar's edge, and the picture has 0.4 of margin to hold it.
        // Its line is 0.875 + 0.18 = 1.055 from the middle, while the neighbour's edge is at 2.25
        // - 0.875 = 1.375, so it stays clear of the next bar.
        const float hw = size.x * scale / 2 + 0.18f * scale, hh = size.y * scale / 2 + 0.18f * scale;
        Draw::Paint(img, Palette::Yellow.WithAlpha(0.85f), [=](float x, float y) {
            return Draw::Ring(Draw::RoundedBox(x, y, cx, cy, hw, hh, 0.5f * scale), 0.1f * scale);
        });
    });
}

// The frame: two wooden rails under the bars, following the bars' pins.
void AddFrame(const Stage& stage, Engine::Transform* parent) {
    // The rails extend 1.1 beyond the middles of the outer bars, which is 0.225 past their edges.
    const float left = BarX(0) - 1.1f, right = BarX(BARS - 1) + 1.1f;
    for (float v : {0.22f, 0.78f}) {
        // The height of the rail's left end: the first bar's lower end plus the pin's fraction.
        // The extra 0.05 spreads the ends outwards, since they lie left of the bar's middle. For
        // 0.22 this gives -1 - 2.8 + 1.232 - 0.05 = -2.618, and the rail then passes bar 0 at
        // -2.58, close to its pin at -2.57.
        const float yl = BARS_Y - BarLength(0) / 2 + v * BarLength(0) + (v < 0.5f ? -0.05f : 0.05f);
        const float yr = BARS_Y - BarLength(BARS - 1) / 2 + v * BarLength(BARS - 1);
        const float midY = (yl + yr) / 2;
        // The additions leave room for the rail's rounded ends, radius 0.22, with its outline and
        // shadow. The absolute value is needed because the upper rail falls to the right while the
        // lower one rises.
        const Vector2 size{right - left + 0.6f, std::fabs(yr - yl) + 0.9f};
        const float slope = (yr - yl) / (right - left);
        AddSprite(parent, "Rail", {(left + right) / 2, midY},
                  WorldSprite(stage, size,
                              [=](Engine::Image& img, float scale) {
                                  const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
                                  const float half = (right - left) / 2 * scale;
                                  // The slope can be used on pixels unchanged, because x and y
                                  // share one scale. The ends lie half the height difference below
                                  // and above the picture's middle.
                                  const Vector2 a{cx - half, cy - slope * half}, b{cx + half, cy + slope * half};
                                  auto rail = [=](float x, float y) { return Draw::Capsule(x, y, a, b, 0.22f * scale); };
                                  Draw::PaintShadow(img, rail, 6 * scale / 100, {0, -5 * scale / 100});
                                  Draw::PaintShaded(img, WOOD, rail, {.outline = Draw::OUTLINE * scale / 100});
                              }),
                  2);
    }
}

// Two mallets crossed above the bars.
void AddMallets(const Stage& stage) {
    const Vector2 size{2.6f, 2.0f};
    auto mallet = WorldSprite(stage, size, [](Engine::Image& img, float scale) {
        const float w = static_cast<float>(img.width), h = static_cast<float>(img.height), s = scale / 100;
        for (bool flip : {false, true}) {
            // The flipped mallet mirrors the first about the picture's middle: 0.15 and 0.85 of
            // the width for the handles' ends, 0.72 and 0.28 for the heads. Being painted second,
            // it lies on top where they cross.
            const Vector2 a{flip ? w * 0.85f : w * 0.15f, h * 0.12f}, b{flip ? w * 0.28f : w * 0.72f, h * 0.75f};
            Draw::PaintShaded(img, Palette::Peach, [=](float x, float y) { return Draw::Capsule(x, y, a, b, 0.07f * scale); },
                              {.outline = 4 * s, .highlight = 0});
            Draw::PaintShaded(img, flip ? Palette::Pink : Palette::Red,
                              [=](float x, float y) { return Draw::Circle(x, y, b, 0.32f * scale); }, {.outline = 4 * s});
        }
    });
    AddSprite(stage.top, "Mallets", {-3.2f, 0.6f}, mallet, 12);
}

// A row of round toggles on the canvas, one per sound of the bars: the chosen one grows.
void AddSoundToggles(const Stage& stage, MusicalInstruments::InstrumentSoundSetter* sounds) {
    struct Sound {
        const char* bank;
        const char* picture;
        Engine::Color colour;
    };
    const Sound choices[] = {{"Instruments/Xylophone", "star", Palette::Sky},
                             {"Instruments/Marimba", "palm-tree", Palette::Orange},
                             {"Instruments/Glockenspiel", "bell", Palette::Violet},
                             {"Instruments/MusicBox", "teddy-bear", Palette::Pink}};
    // Faces are painted at the size of a chosen toggle, so growing to it does not stretch them.
    constexpr float SIZE = MusicalInstruments::InstrumentSwitchToggle::SELECTED_SIZE.x;
    auto* row = Engine::GameObject::CreateUI("Sounds", stage.canvas);
    // The row stays off while its toggles are built. They are switched on one by one beneath it,
    // and the row follows when the group is complete.
    row->SetActive(false);
    row->rectTransform()->Stretch();
    auto* group = row->AddComponent<Engine::UI::ToggleGroup>();
    for (size_t i = 0; i < std::size(choices); ++i) {
        auto* go = Engine::GameObject::CreateUI(std::string("Sound ") + choices[i].picture, row->transform());
        go->SetActive(false);
        auto* rect = go->rectTransform();
        Kit::Pin(rect, {1, 1});
        rect->SetAnchoredPosition({-700 + 170 * static_cast<float>(i), -330});
        auto* face = go->AddComponent<Engine::UI::Image>();
        face->SetSprite(Kit::FaceSprite({SIZE, SIZE}, choices[i].colour, Kit::Form::Round));
        // Keeps the transparent corners around the round face from taking taps.
        face->alphaHitTestMinimumThreshold = 0.5f;
        auto* picture = Kit::AddPicture(rect, "Picture", {0, 0}, {SIZE, SIZE}, Kit::Picture(choices[i].picture, SIZE * 0.6f));
        // The picture is 0.6 of the face, which leaves (1 - 0.6) / 2 = 0.2 on each side, the share
        // given here.
        GrowWithParent(picture->rectTransform(), 0.2f);
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        toggle->SetTargetGraphic(face);
        // The first toggle starts on, matching the bank that Build gives the conductor. Setting it
        // without notice, before it joins the group, marks the choice without triggering a change
        // of sound.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        auto* chooser = go->AddComponent<MusicalInstruments::InstrumentSwitchToggle>();
        chooser->m_InstrumentSoundSetter = sounds;
        chooser->m_MusicInstrument = MusicBubbleGame::MusicInstrument::Load(choices[i].bank);
        chooser->m_RectTransforms = {rect};
        rect->SetSizeDelta(i == 0 ? MusicalInstruments::InstrumentSwitchToggle::SELECTED_SIZE
                                  : MusicalInstruments::InstrumentSwitchToggle::DEFAULT_SIZE);
        go->SetActive(true);
    }
    row->SetActive(true);
}

void Build() {
    const Stage stage = MakeStage(
        {.ground = Kit::Ground::Beach, .seed = 11, .props = {{"scenery/PineTree", -820, 320}, {"scenery/Bush", 820, 130}}}, 2.6f);
    auto* root = Engine::GameObject::Create("Xylophone", stage.down)->transform();
    AddFrame(stage, root);
    std::vector<MusicalInstruments::NoteInput*> keys;
    for (int i = 0; i < BARS; ++i) {
        const Vector2 size{BAR_WIDTH, BarLength(i)};
        // The bank sounds these an octave higher, as a xylophone does; the melodies read them as C4..C5.
        auto* key =
            AddKey(root, {static_cast<MusicalInstruments::Note>(i % 7), 4 + i / 7}, {BarX(i), BARS_Y}, {BAR_STEP, size.y});
        auto* view = key->gameObject()->AddComponent<MusicalInstruments::XylophoneButtonInputView>();
        view->m_SpriteRenderer = AddSprite(key->transform(), "Bar", {0, 0}, BarSprite(stage, size, BAR_COLOURS[i]), 10);
        view->m_AdditionalColor = {0.15f, 0.15f, 0.15f, 0};
        view->m_ScaleSize = 0.9f;
        // Order 9 puts the glow behind its bar and above the rails' 2. It starts hidden and is
        // handed to the view as a highlight.
        auto* glow = AddSprite(key->transform(), "Highlight", {0, 0}, BarGlow(stage, size), 9);
        glow->gameObject()->SetActive(false);
        view->m_Highlights.emplace_back(glow);
        key->m_NoteInputView = view;
        keys.push_back(key);
    }
    AddMallets(stage);
    auto* controller = AddConductor(stage, {.keys = keys, .bank = "Instruments/Xylophone", .melody = "Melodies/LondonBridge"});
    AddControls(stage, controller);
    AddInstrumentTabs(stage.canvas, "Xylophone");
    AddSoundToggles(stage, controller->GetComponent<MusicalInstruments::InstrumentSoundSetter>());
}

}  // namespace

void RegisterXylophone() { Engine::SceneManager::Register("Xylophone", Build); }

}  // namespace Content::Scenes
