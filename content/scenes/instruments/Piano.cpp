/*
 * Puts together the scene registered as "Piano" from the shared instrument parts. Build makes the
 * stage first, because everything else hangs from its transforms or its canvas. The keyboard comes
 * before the conductor, which takes over its keys and its congratulation, and the controls come
 * after the conductor because they need its controller.
 */
#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "content/scenes/instruments/InstrumentTabs.h"
#include "content/scenes/instruments/PianoKeyboard.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "music/instruments/BeeNote.h"

namespace Content::Scenes {
namespace {
using namespace Content::Instruments;

// A line of bright notes over the piano, each a new picture and colour every time the scene opens.
void AddNoteGarland(const Stage& stage) {
    // Painted once and shared by all six notes; each entry pairs a note with its glow.
    const std::vector<MusicalInstruments::BeeNote::Sprites> looks = {
        {NoteSprite(stage, false, 0.9f), GlowSprite(stage, Palette::White.WithAlpha(0.8f), 1.3f)},
        {NoteSprite(stage, true, 0.9f), GlowSprite(stage, Palette::Yellow.WithAlpha(0.7f), 1.3f)},
    };
    // Six notes from x = -2.8 to 3.45, alternating between y = 1.25 and 0.9. Each stays inactive
    // until its renderers, pictures and colours are set, and the renderers start with no sprite
    // because BeeNote chooses one.
    for (int i = 0; i < 6; ++i) {
        const float x = -2.8f + 1.25f * static_cast<float>(i);  // right of the sun, left of the listen button
        const float y = 1.0f + (i % 2 == 0 ? 0.25f : -0.1f);    // under the tabs
        auto* go = Engine::GameObject::Create("Note", stage.top);
        go->SetActive(false);
        go->transform()->SetLocalPosition({x, y, 0});
        auto* note = go->AddComponent<MusicalInstruments::BeeNote>();
        note->m_SpriteRenderersData.Flare = AddSprite(go->transform(), "Flare", {0, 0}, nullptr, 4);
        note->m_SpriteRenderersData.ColorPart = AddSprite(go->transform(), "Colour", {0, 0}, nullptr, 5);
        note->m_SpritesData = looks;
        note->m_Colors = {Palette::Red, Palette::Orange, Palette::Pink, Palette::Violet, Palette::Blue, Palette::Teal};
        go->SetActive(true);
    }
}

void Build() {
    const Stage stage = MakeStage(
        {.ground = Kit::Ground::Meadow, .seed = 7, .props = {{"scenery/Tree", -800, 300}, {"scenery/House", 760, 260}}}, 2.6f);
    const PianoKeyboard piano = AddPianoKeyboard(stage, {});
    AddNoteGarland(stage);
    // No lesson is given here, so the keys are for free play.
    auto* controller = AddConductor(stage, {.keys = piano.keys,
                                            .bank = "Instruments/Piano",
                                            .melody = "Melodies/TwinkleTwinkle",
                                            .congratulation = piano.congratulation});
    AddControls(stage, controller);
    // This name has to equal the scene name in the tab table, or no tab gets the ring.
    AddInstrumentTabs(stage.canvas, "Piano");
}

}  // namespace

void RegisterPiano() { Engine::SceneManager::Register("Piano", Build); }

}  // namespace Content::Scenes
