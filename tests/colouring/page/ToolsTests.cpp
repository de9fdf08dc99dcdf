// The tool buttons through the page: a press chooses the tool (brush, toggles, the stored brush
// name), switches the size slider and the colour picker for it, picks its stroke effects and pops.
#include <array>
#include <memory>
#include <vector>

#include "colouring/effects/PainterParticleEmitter.h"
#include "colouring/engine/controls/BrushColorToggleController.h"
#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/controls/SliderValueBinder.h"
#include "colouring/engine/tools/Brush.h"
#include "colouring/page/StuffExchange.h"
#include "colouring/palette/ColorPickerController.h"
#include "colouring/palette/ColorbeltController.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/PlayerPrefs.h"
#include "shell/congratulation/UIParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "PageKit.h"

namespace {
using Tool = ToolController::Tool;
using Chromyx::UI::ChangeBrushOnClickController;

// The flags say what a tool does without, so false leaves the control usable. The table holds all
// four combinations of the two.
struct ToolRow {
    Tool tool;
    bool noSizeSlider, noColours;
};
// The page's own tool table lives in the scene; this one shows each combination.
constexpr std::array<ToolRow, 4> ROWS = {{
    {Tool::Pencil, false, false},
    {Tool::Bucket, true, false},
    {Tool::Stamp, true, true},
    {Tool::Magic, false, true},
}};

// Builds one button for each row, with the hub, slider and picker that a press reaches. The rows,
// `buttons` and `brushes` share one index, and the tests depend on this.
class Tools : public PageTest::PageKit {
protected:
    void SetUp() override {
        PageKit::SetUp();
        for (const char* pop : {"pop 1", "pop 2", "pop 3"}) Clip(pop, 1.0f);
        // The name matters: the chosen brush is stored in PlayerPrefs under the name of the tool's
        // object.
        tool = MakeTool("LineConfig");
        auto* hubObject = Engine::GameObject::Create("Hub");
        hub = hubObject->AddComponent<StuffExchange>();
        tools = hubObject->AddComponent<ToolController>();
        // The size slider and one colour toggle, as the hub reaches them.
        auto* sliderObject = Box("Size", {0, -400}, {400, 60});
        hub->BrushSizeSliderHoriz = sliderObject->AddComponent<Engine::UI::Slider>();
        auto* pickerObject = Box("Picker", {700, 0}, {300, 300});
        picker = pickerObject->AddComponent<ColorPickerController>();
        auto* belt = Box("Belt", {0, 0}, {300, 300}, pickerObject->transform());
        picker->ColorBelt = belt->GetComponent<Engine::UI::Image>();
        picker->m_ColorbeltController = pickerObject->AddComponent<ColorbeltController>();
        auto* swatch = Box("Red", {0, 100}, {80, 80}, belt->transform());
        picker->Togglers.emplace_back(swatch->AddComponent<Engine::UI::Toggle>());
        picker->ColorTogglersIcons.emplace_back(swatch->GetComponent<Engine::UI::Image>());
        hub->ColorBeltHoriz = picker;
        hub->LineConfig = tool;
        auto* group = Engine::GameObject::Create("ToolGroup")->AddComponent<Engine::UI::ToggleGroup>();
        // The buttons are 100 wide and 150 apart, from -800 to -350, so they overlap neither one
        // another nor the picker on the right.
        float x = -800;
        for (const ToolRow& row : ROWS) {
            auto brush = std::make_unique<Chromix::Tools::Brush>();
            brush->name = std::string(ToolName(row.tool)) + "Brush";
            auto* go = Box(ToolName(row.tool), {x, 300}, {100, 100});
            x += 150;
            auto* toggle = go->AddComponent<Engine::UI::Toggle>();
            // Set before joining the group and without notice. New toggles are on, so otherwise
            // several would be on in one group, or a tool would be chosen before any press.
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetGroup(group);
            auto* button = go->AddComponent<ChangeBrushOnClickController>();
            button->LineConfig = tool;
            // The button and the tool hold plain pointers and `brushes` owns the objects. Moving a
            // unique_ptr or growing the vector does not move the brush itself, so the pointers
            // stay good.
            button->Brush = brush.get();
            button->Tool = row.tool;
            button->DisableBrushSizeSlider = row.noSizeSlider;
            button->DisableColorpicker = row.noColours;
            tools->ToolsHoris.emplace_back(button);
            buttons.push_back(button);
            brushes.push_back(std::move(brush));
        }
        // Runs only once the list of tools is complete, because the tool controller makes its
        // starting choice from it.
        Step();
    }
    Chromix::Tools::LineConfig* tool = nullptr;
    StuffExchange* hub = nullptr;
    ToolController* tools = nullptr;
    ColorPickerController* picker = nullptr;
    std::vector<ChangeBrushOnClickController*> buttons;
    std::vector<std::unique_ptr<Chromix::Tools::Brush>> brushes;
};

TEST_F(Tools, APressOnEachToolAppliesItsBrushAndSwitchesWhatTheToolUses) {
    // The rows are pressed in turn on the same page, so each press must also undo the last. The
    // slider goes off at the bucket, stays off for the stamp and has to come back for the magic
    // tool.
    for (size_t i = 0; i < ROWS.size(); ++i) {
        SCOPED_TRACE(ToolName(ROWS[i].tool));
        Tap(CentreOf(buttons[i]->gameObject()));
        EXPECT_EQ(tool->Brush, brushes[i].get());
        // Exactly one toggle may be on, so the one pressed before must have gone off.
        for (size_t j = 0; j < buttons.size(); ++j)
            EXPECT_EQ(buttons[j]->GetComponent<Engine::UI::Toggle>()->isOn(), i == j) << "toggle of " << j;
        EXPECT_EQ(Engine::PlayerPrefs::GetString("LineConfig"), brushes[i]->name) << "the brush name, under the tool's object";
        EXPECT_EQ(hub->BrushSizeSliderHoriz->interactable(), !ROWS[i].noSizeSlider);
        EXPECT_EQ(picker->Togglers[0]->interactable(), !ROWS[i].noColours);
        EXPECT_EQ(picker->m_ColorbeltController->_spinBlocker, ROWS[i].noColours);
    }
}

TEST_F(Tools, SuccessivePressesOfAnyToolPopInTurn) {
    const char* expected[] = {"pop 1", "pop 2", "pop 3", "pop 1"};
    // The last press goes to a button used before, and it plays \"pop 1\", not the \"pop 2\" it
    // played the first time. The turn is shared by all the buttons and wraps after three.
    const size_t order[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        // The clips last a full second, so earlier pops are silenced first. Otherwise an old one
        // could be taken for the new.
        Zelq::AudioController::Release(Zelq::StreamGroup::FX);
        buttons[order[i]]->Press();
        EXPECT_TRUE(FxPlaying(expected[i])) << i;
    }
}

TEST_F(Tools, ThePageStartsOnTheBrushAndChoosingIsLeftToTheToolsListed) {
    // No brush button in this list: the start's choice finds none, and nothing breaks.
    EXPECT_EQ(tool->Brush, nullptr);
    tools->SetToolTo(Tool::Bucket);
    EXPECT_EQ(tool->Brush, brushes[1].get());
    EXPECT_TRUE(buttons[1]->GetComponent<Engine::UI::Toggle>()->isOn());
    // The button is destroyed at once but its entry stays in the tool list, and `buttons[1]` must
    // not be used from here on.
    Engine::DestroyImmediate(buttons[1]->gameObject());
    tools->SetToolTo(Tool::Pencil);  // a button gone from the list is passed over
    EXPECT_EQ(tool->Brush, brushes[0].get());
}

TEST_F(Tools, EachToolHasItsOwnStrokeParticleAndSound) {
    // The lengths are chosen for the checks. The scribble is shorter than the 0.75 s hold, so
    // hearing it then means that it was started again. The splash is long enough to be still
    // running after the release without a restart.
    Clip("scribble", 0.5f);
    Clip("splash", 3.0f);
    auto* emitter = Engine::GameObject::Create("Effects")->AddComponent<PainterParticleEmitter>();
    auto* sparkle = Box("Sparkle", {0, 0}, {10, 10});
    // Each record holds the tool, its particle, its sound and whether the sound plays once per
    // press. The bucket has a sound but no particle.
    emitter->m_ToolParticles = {{Tool::Pencil, sparkle->transform(), "scribble", false}, {Tool::Bucket, nullptr, "splash", true}};
    // A tool press reaches the emitter through the hub, so without this link the buttons would
    // change no effect.
    hub->PainterParticleEmitter = emitter;
    Step();
    const Engine::Vector2 paper{960, 100};  // nothing of the interface there
    buttons[0]->Press();
    EXPECT_TRUE(sparkle->activeSelf());
    Press(paper);
    EXPECT_TRUE(FxPlaying("scribble"));
    Seconds(0.75f);
    EXPECT_TRUE(FxPlaying("scribble")) << "a short tool sound starts again while the finger is down";
    Release(paper);
    EXPECT_FALSE(FxPlaying("scribble")) << "and stops at release";

    buttons[1]->Press();
    EXPECT_FALSE(sparkle->activeSelf()) << "the pencil's particle goes with the pencil";
    Press(paper);
    EXPECT_TRUE(FxPlaying("splash"));
    Release(paper);
    EXPECT_TRUE(FxPlaying("splash")) << "a once-per-press sound is not cut at release";
    // Clears the splash left from the last press, so that the one heard next comes from the new
    // press.
    Zelq::AudioController::Release(Zelq::StreamGroup::FX);
    Press(paper);
    Seconds(0.5f);
    EXPECT_TRUE(FxPlaying("splash"));
    // Cuts the sound while the finger is still down. A repeating sound would be back within the
    // next half second; a once-per-press one stays silent.
    Zelq::AudioController::Release(Zelq::StreamGroup::FX);
    Seconds(0.5f);
    EXPECT_FALSE(FxPlaying("splash")) << "played once in this press";
    Release(paper);

    // A tool without a record must also clear what the bucket left, or its sound would go on under
    // the stamp.
    buttons[2]->Press();  // the stamp has no record: no particle, no sound
    EXPECT_TRUE(emitter->m_CurrentFXSound.empty());
    EXPECT_FALSE(emitter->m_CurrentParticle);
}

}  // namespace

namespace {

class Stars : public PageTest::PageKit {};

// The follower moves the object that carries the particles, so its position shows where the stars
// appear. It lands exactly on the finger's screen point with z at 0, on the press as well as on
// each move.
TEST_F(Stars, StarsFollowOneFingerAndStopWhenItLifts) {
    auto* fx = Box("Stars", {0, 0}, {10, 10});
    auto* particles = fx->AddComponent<UIParticleSystem>();
    // Keeps the stars still until a finger comes down, so emission seen after the press was
    // started by it.
    particles->playOnEnable = false;
    particles->burstCount = 3;
    particles->rateOverTime = 10;
    particles->duration = 0;
    auto* follow = fx->AddComponent<PaintebleObjectsEmitter>();
    follow->Follower = fx->rectTransform();
    follow->StarsParticles = particles;
    Step();
    EXPECT_FALSE(particles->IsEmitting());
    Press({300, 200});
    EXPECT_TRUE(particles->IsEmitting());
    EXPECT_EQ(fx->transform()->position(), (Engine::Vector3{300, 200, 0}));
    MoveTo({500, 250});
    EXPECT_EQ(fx->transform()->position(), (Engine::Vector3{500, 250, 0}));
    Release({500, 250});
    // The stop is looked for one frame after the release.
    Step();
    EXPECT_FALSE(particles->IsEmitting()) << "the finger lifted";
}

}  // namespace
