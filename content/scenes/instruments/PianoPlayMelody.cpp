/*
 * Builds the "PianoPlayMelody" scene: a song lesson on the piano, with a row of potted flowers as
 * its progress bar. Build makes the stage, the keyboard and the lesson first and hands them to the
 * conductor, whose controller the controls and the melody chooser then need. The lesson links the
 * parts: the flower row's bar points to it, and its correct-note event changes the note picture
 * beside the flowers. The controller's event at the end of the celebration sets off the stars.
 */
#include <array>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/scenes/instruments/MelodyChooser.h"
#include "content/scenes/instruments/PianoKeyboard.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/lesson/Flower.h"
#include "music/lesson/MelodyProgressBar.h"
#include "music/lesson/PianoMelodyTask.h"
#include "music/lesson/PianoNoteTaskItem.h"
#include "music/lesson/PianoPlayMelodyVoice.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;
using Engine::Vector2;

constexpr Vector2 FLOWER{1.7f, 2.6f};  // world units of one flower picture
constexpr Engine::Color POT{0.85f, 0.45f, 0.28f};
constexpr Engine::Color LEAF = Palette::Green;

// Leaves and bud are drawn only on a stem, so with a stem of 0 both flags have no effect and the
// picture is a bare pot.
struct Growth {
    // FlowerStage puts the soil at 0.3 of the height, so the tip ends at 0.3 + stem: 0.45 gives
    // 0.75. A value near 0.7 would push the tip out of the picture.
    float stem = 0;  // stem height above the soil, as a part of the picture's height
    bool leaves = false;
    bool bud = false;
};

// One stage of a flower in its pot: the pot, and a sprout, a stem with leaves, or a bud.
std::shared_ptr<Engine::Sprite> FlowerStage(const Stage& stage, const Growth& g, Engine::Color budColour) {
    return WorldSprite(stage, FLOWER, [g, budColour](Engine::Image& img, float scale) {
        // Places are parts of w and h, while thicknesses are world units times scale. Through s, a
        // line of 4 * s is 0.04 world units wide at any resolution.
        const float w = static_cast<float>(img.width), h = static_cast<float>(img.height), s = scale / 100;
        const float cx = w / 2, soil = h * 0.3f;
        const Engine::Color ink = Palette::Outline;
        if (g.stem > 0) {
            // The stem starts a little below the soil line, and the pot, painted later, covers its
            // foot. The shortest stem, 0.08, still shows: its tip is at 0.38 * 2.6 = 0.99 units,
            // while the rim ends at 0.78 + 0.12 = 0.90.
            const Vector2 base{cx, soil - 0.05f * h}, top{cx, soil + g.stem * h};
            Draw::PaintOutlined(
                img, LEAF, [=](float x, float y) { return Draw::Capsule(x, y, base, top, 0.06f * scale); }, 4 * s, ink);
            if (g.leaves)
                for (float side : {-1.0f, 1.0f})
                    Draw::PaintShaded(img, LEAF,
                                      [=](float x, float y) {
                                          // The side mirrors the leaf about the stem, and the
                                          // height is a part of the stem's own, so a taller stem
                                          // carries its leaves higher.
                                          return Draw::Ellipse(x, y, {cx + side * 0.28f * scale, soil + g.stem * h * 0.45f},
                                                               {0.3f * scale, 0.13f * scale});
                                      },
                                      {.outline = 4 * s, .highlight = 0.2f});
            if (g.bud)
                Draw::PaintShaded(img, budColour,
                                  [=](float x, float y) {
                                      return Draw::Ellipse(x, y, top, {0.18f * scale, 0.26f * scale});
                                  },
                                  {.outline = 4 * s});
        }
        // The pot: a tapered body under a rim.
        const std::array<Vector2, 4> body{Vector2{cx - 0.5f * scale, soil}, Vector2{cx + 0.5f * scale, soil},
                                          Vector2{cx + 0.38f * scale, 0.06f * h}, Vector2{cx - 0.38f * scale, 0.06f * h}};
        // The body narrows from the soil line down to 0.06 of the height. As y grows upwards here,
        // the shadow's negative offset puts it below the pot.
        auto pot = [=](float x, float y) { return Draw::Polygon(x, y, body); };
        Draw::PaintShadow(img, pot, 6 * s, {0, -4 * s});
        Draw::PaintShaded(img, POT, pot, {.outline = 4 * s});
        Draw::PaintShaded(
            img, Draw::Lighter(POT, 0.15f),
            [=](float x, float y) { return Draw::RoundedBox(x, y, cx, soil, 0.6f * scale, 0.12f * scale, 0.08f * scale); },
            {.outline = 4 * s, .highlight = 0.3f});
    });
}

// A row of flowers that grow with the correct notes, and bloom with the last.
MusicalInstruments::MelodyProgressBar* AddFlowers(const Stage& stage, MusicalInstruments::MelodyTask* lesson) {
    struct Kind {
        const char* bloom;
        Engine::Color bud;
    };
    const Kind kinds[] = {
        {"tulip", Palette::Red}, {"sunflower", Palette::Yellow}, {"hibiscus", Palette::Pink}, {"blossom", Palette::Yellow}};
    // They stay where they are on every screen: between the buttons' row and the bees.
    auto* row = Engine::GameObject::Create("Flowers");
    // The row stays inactive until the bar has its lesson and its flowers, so nothing in it
    // becomes active half wired. Keep the SetActive(true) at the end.
    row->SetActive(false);
    auto* bar = row->AddComponent<MusicalInstruments::MelodyProgressBar>();
    bar->m_MelodyTask = lesson;
    // In order of growth: sprout, leaves, bud, bloom. The last keeps the bud stage's stem but
    // drops the bud, because the bloom picture takes its place.
    const Growth stages[] = {{0.08f, false, false}, {0.3f, true, false}, {0.45f, true, true}, {0.45f, true, false}};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        auto* go = Engine::GameObject::Create("Flower", row->transform());
        // The centres are at x = -4.3, -2.2, -0.1 and 2.0. With pictures 1.7 wide, a step of 2.1
        // leaves 0.4 between neighbours.
        go->transform()->SetLocalPosition({-4.3f + 2.1f * static_cast<float>(i), 2.2f, 0});
        auto* flower = go->AddComponent<MusicalInstruments::Flower>();
        for (size_t s = 0; s < std::size(stages); ++s) {
            auto* picture =
                AddSprite(go->transform(), "Stage " + std::to_string(s), {0, 0}, FlowerStage(stage, stages[s], kinds[i].bud), 8);
            // As a child of the last stage's picture, the bloom shows and hides with it. Its
            // offset meets the stem's tip: 0.75 of the height is 0.25 above the middle, or 0.65
            // units. Change the last stem length and this factor together.
            if (s + 1 == std::size(stages))  // the bloom: the flower's picture on top of its stem
                AddSprite(picture->transform(), "Bloom", {0, FLOWER.y * 0.25f}, WorldPicture(stage, kinds[i].bloom, 1.25f), 9);
            // A flower starts as a sprout with its later stages hidden. They enter m_Upgrades in
            // the order of the stages array, so reordering that array reorders the growth.
            picture->gameObject()->SetActive(s == 0);
            flower->m_Upgrades.emplace_back(picture->gameObject());
        }
        bar->m_Flowers.emplace_back(flower);
    }
    row->SetActive(true);
    return bar;
}

// A note beside the flowers that changes its picture with every correct note.
MusicalInstruments::PianoNoteTaskItem* AddNoteItem(const Stage& stage) {
    auto* go = Engine::GameObject::Create("Note");
    go->transform()->SetLocalPosition({3.9f, 2.6f, 0});
    auto* item = go->AddComponent<MusicalInstruments::PianoNoteTaskItem>();
    const Engine::Color colours[] = {Palette::Magenta, Palette::Blue, Palette::Orange, Palette::Teal};
    for (int i = 0; i < 4; ++i) {
        // The four pictures share one spot and start hidden. SetRandomNote comes after the loop,
        // when m_Notes is full.
        auto* note = AddSprite(go->transform(), "Picture", {0, 0}, NoteSprite(stage, i % 2 == 1, 1.1f), 8);
        note->color = colours[i];
        note->gameObject()->SetActive(false);
        item->m_Notes.emplace_back(note);
    }
    item->SetRandomNote();
    return item;
}

void Build() {
    const Stage stage =
        MakeStage({.ground = Kit::Ground::Meadow,
                   .sun = false,  // the flowers take its place
                   .seed = 3,
                   .props = {{"scenery/Tree", -820, 280}, {"scenery/Bush", 640, 120}, {"scenery/Tree", 860, 240}}},
                  2.6f);
    // The keys' top is lowered from the layout's default of 0.6, which leaves room under the
    // flowers, whose pictures reach down to 2.2 - 1.3 = 0.9.
    const PianoKeyboard piano = AddPianoKeyboard(stage, {.keysTop = -0.5f, .keysBottom = -3.4f});
    auto* lessonHost = Engine::GameObject::Create("Lesson");
    auto* lesson = lessonHost->AddComponent<MusicalInstruments::PianoMelodyTask>();
    AddFlowers(stage, lesson);
    auto* item = AddNoteItem(stage);
    // The listener asks the Ref at each call, so a correct note that comes after the item is gone
    // does nothing, where a plain pointer would dangle.
    Engine::Ref<MusicalInstruments::PianoNoteTaskItem> itemRef = item;
    lesson->OnCorrectTonePress.AddListener([itemRef] {
        if (auto* i = itemRef.Get()) i->SetRandomNote();
    });

    auto* controller = AddConductor(stage, {.keys = piano.keys,
                                            .bank = "Instruments/Piano",
                                            .melody = "Melodies/MaryHadALittleLamb",
                                            .lesson = lesson,
                                            .congratulation = piano.congratulation});
    AddControls(stage, controller);
    AddInstrumentTabs(stage.canvas, "PianoPlayMelody");
    AddMelodyChooser(stage, controller);

    // A shower of stars over the flowers when the whole song was played and celebrated.
    auto* shower = Engine::GameObject::Create("Well Done");
    // Close to the middle of the flower row, which is (-4.3 + 2.0) / 2 = -1.15.
    shower->transform()->SetLocalPosition({-1.2f, 3.0f, 0});
    auto* stars = shower->AddComponent<Engine::ParticleSystem>();
    stars->main = {.burstCount = 40,
                   .startLifetime = 1.6f,
                   .minSpeed = 3,
                   .maxSpeed = 7,
                   .spreadDegrees = 140,
                   .startSize = 0.6f,
                   .endSize = 0.2f,
                   .colors = {Palette::Yellow, Palette::Pink, Palette::Sky, Palette::Lime, Palette::Orange},
                   .sprite = NoteSprite(stage, false, 0.6f),
                   .sortingOrder = 150};
    Engine::Ref<Engine::ParticleSystem> starsRef = stars;
    controller->m_OnTaskCongratulationComplete.AddListener([starsRef] {
        if (auto* s = starsRef.Get()) s->Play();
    });

    // The greeting: what to do, said once the scene has faded in.
    auto* voice = lessonHost->AddComponent<MusicalInstruments::PianoPlayMelodyVoice>();
    auto* greet = lessonHost->AddComponent<DelayedCallComponent>();
    greet->m_Delay = 0.8f;
    Engine::Ref<MusicalInstruments::PianoPlayMelodyVoice> voiceRef = voice;
    greet->m_OnCall = [voiceRef] {
        if (auto* v = voiceRef.Get()) v->Play();
    };
}

}  // namespace

// Build passes the same name to AddInstrumentTabs, so rename both together.
void RegisterPianoPlayMelody() { Engine::SceneManager::Register("PianoPlayMelody", Build); }

}  // namespace Content::Scenes
