// The engine's interface controls on the current line configuration: colour and mask buttons, the
// brush drop-down, the slider binders, the toggle picture switch, the full-screen button, and the
// colour toggles' own press sounds.
#include <memory>

#include "colouring/engine/controls/BrushColorToggleController.h"
#include "colouring/engine/controls/BrushDropDownController.h"
#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/controls/ChangeColorOnClickController.h"
#include "colouring/engine/controls/FullScreenButtonController.h"
#include "colouring/engine/controls/SliderValueBinder.h"
#include "colouring/engine/tools/Brush.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "shell/window/FullScreenWinFixer.h"
#include "../../page/PageKit.h"

namespace {
using Engine::Color;

class Controls : public PageTest::PageKit {};

TEST_F(Controls, ColourAndMaskButtonsSetTheToolWhenPressed) {
    auto* tool = MakeTool();
    auto* red = Box("Red", {-300, 0}, {100, 100});
    // The image gets its red before CopyColorImageComponent is called, so that red is the colour
    // the button later hands to the tool.
    red->GetComponent<Engine::UI::Image>()->SetColor({0.9f, 0.1f, 0.2f, 1});
    auto* colour = red->AddComponent<Chromyx::UI::ChangeColorOnClickController>();
    colour->LineConfig = tool;
    colour->CopyColorImageComponent();
    auto* maskButton = Box("Dots", {300, 0}, {100, 100});
    auto* mask = maskButton->AddComponent<Chromyx::UI::ChangeMaskOnClickController>();
    mask->LineConfig = tool;
    mask->Texture = std::make_shared<Engine::Raster::Texture>(8, 8);
    Step();
    Tap(CentreOf(red));
    EXPECT_EQ(tool->Color()->Color(), (Color{0.9f, 0.1f, 0.2f, 1}));
    // The hue follows from the three channels: the largest is 0.9 and the smallest 0.1, so (0.1 -
    // 0.2) / 0.8 = -0.125 of a 60 degree sector, or -7.5 degrees, which wraps to 352.5.
    EXPECT_NEAR(tool->Color()->H(), 352.5f / 360.0f, 1e-5f) << "both sides of the colour follow";
    Tap(CentreOf(maskButton));
    EXPECT_EQ(tool->MaskTexture, mask->Texture);

    // This button never gets a LineConfig. It is added after the other two have been tapped, so
    // its message does not get in the way of their checks.
    Box("Lonely", {0, 300}, {100, 100})->AddComponent<Chromyx::UI::ChangeColorOnClickController>();
    Step();
    EXPECT_TRUE(Logs().Contains("LineConfig must be provided"));
}

TEST_F(Controls, AToolButtonWithoutItsPartsSaysSoAndStillWorks) {
    // No BuildScope surrounds the call, so the component wakes inside AddComponent with its fields
    // still empty, and both messages are in the log before any frame is stepped.
    auto* button = Box("Empty tool", {0, 0}, {100, 100})->AddComponent<Chromyx::UI::ChangeBrushOnClickController>();
    EXPECT_TRUE(Logs().Contains("LineConfig must be provided"));
    EXPECT_TRUE(Logs().Contains("Brush could not be null here"));
    button->Press();  // nothing to apply, no hub, no tools: no crash
}

TEST_F(Controls, TheBrushDropDownStartsOnTheToolsBrushOrAppliesTheFirst) {
    auto* tool = MakeTool();
    Chromix::Tools::Brush pencil, ink, other;
    pencil.name = "Pencil", ink.name = "Ink", other.name = "Other";
    // Each drop-down gets its brushes and its tool after AddComponent but before the caller's
    // Step, so the list and the starting choice are checked only once that frame has run.
    auto makeDropDown = [&] {
        auto* go = Box("Brushes", {0, 0}, {300, 80});
        go->AddComponent<Engine::UI::Dropdown>();
        auto* c = go->AddComponent<Chromix::UI::BrushDropDownController>();
        c->Brushes = {&pencil, &ink};
        c->LineConfig = tool;
        return c;
    };
    // Ink stands at index 1, so a drop-down that ignored the tool and started at 0 would fail both
    // the value check and the check that the tool keeps its brush.
    tool->Brush = &ink;
    auto* listed = makeDropDown();
    Step();
    ASSERT_EQ(listed->dd()->options().size(), 2u);
    EXPECT_EQ(listed->dd()->options()[1].text, "Ink");
    EXPECT_EQ(listed->dd()->value(), 1);
    EXPECT_EQ(tool->Brush, &ink);
    listed->dd()->SetValue(0);
    EXPECT_EQ(tool->Brush, &pencil) << "a choice applies its brush";

    tool->Brush = &other;
    auto* unlisted = makeDropDown();
    Step();
    EXPECT_EQ(unlisted->dd()->value(), 0);
    EXPECT_EQ(tool->Brush, &pencil) << "a brush not listed: the first is chosen and applied";
}

TEST_F(Controls, SlidersEditTheirNumberAndFollowChangesMadeElsewhere) {
    auto* tool = MakeTool();
    tool->Color()->SetColor({1, 0, 0, 1});
    // The range is set before the caller adds a binder. The values used later have to lie inside
    // it: 1.5 in 0.2 to 2 for the size, 7 in 1 to 20 for the spacing.
    auto makeSlider = [&](const char* name, float y, float min, float max) {
        auto* go = Box(name, {0, y}, {400, 60});
        auto* s = go->AddComponent<Engine::UI::Slider>();
        s->SetMinValue(min);
        s->SetMaxValue(max);
        return go;
    };
    Chromix::UI::Sliders::BrushSizeSliderController* size = nullptr;
    {
        Engine::BuildScope scope;  // its parts are set before it wakes
        size = makeSlider("Size", 300, 0.2f, 2)->AddComponent<Chromix::UI::Sliders::BrushSizeSliderController>();
        size->LineConfig = tool;
        size->Indicator = Box("Dot", {300, 300}, {50, 50})->rectTransform();
        size->LineImg = Box("Line", {-300, 300}, {50, 10})->GetComponent<Engine::UI::Image>();
    }
    // The alpha, hue and spacing binders get their LineConfig only after waking, which is enough
    // here because their sliders are first moved after the Step below.
    auto* alpha = makeSlider("Alpha", 100, 0, 1)->AddComponent<Chromix::UI::Sliders::BrushAlphaSliderController>();
    alpha->LineConfig = tool;
    auto* hue = makeSlider("Hue", -100, 0, 1)->AddComponent<Chromix::UI::Sliders::BrushHueSliderController>();
    hue->LineConfig = tool;
    auto* spacing = makeSlider("Spacing", -300, 1, 20)->AddComponent<Chromix::UI::Sliders::BrushSpacingSliderController>();
    spacing->LineConfig = tool;
    Step();
    EXPECT_EQ(size->LineImg->color(), (Color{1, 0, 0, 1})) << "the line shows the tool colour when enabled";

    size->slider()->SetValue(1.5f);
    EXPECT_FLOAT_EQ(tool->Scale, 1.5f);
    // The slider value goes into x and y of the indicator's scale, and z is 0 rather than 1.
    EXPECT_EQ(size->Indicator->localScale(), (Engine::Vector3{1.5f, 1.5f, 0}));
    // Writing the field directly raises no slider event, so the slider and the indicator catch up
    // only in the next Step.
    tool->Scale = 0.5f;  // set elsewhere
    Step();
    EXPECT_FLOAT_EQ(size->slider()->value(), 0.5f);
    EXPECT_EQ(size->Indicator->localScale(), (Engine::Vector3{0.5f, 0.5f, 0}));

    alpha->slider()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(tool->Color()->Alpha(), 0.25f);
    EXPECT_EQ(tool->Color()->R(), 1.0f) << "alpha touches nothing else";
    // Two thirds of the hue circle is 240 degrees. The colour before it was pure red, fully
    // saturated and bright, so turning the hue alone gives blue 1 and red 0.
    hue->slider()->SetValue(2.0f / 3.0f);
    EXPECT_NEAR(tool->Color()->B(), 1.0f, 1e-5f) << "a hue of two thirds is blue";
    EXPECT_NEAR(tool->Color()->R(), 0.0f, 1e-5f);
    // Pure green lies at 120 of 360 degrees, hence the expected slider value of one third after
    // the Step.
    tool->Color()->SetColor({0, 1, 0, 1});
    Step();
    EXPECT_NEAR(hue->slider()->value(), 1.0f / 3.0f, 1e-5f) << "a colour chosen elsewhere moves the hue slider";
    spacing->slider()->SetValue(7);
    EXPECT_FLOAT_EQ(tool->Spacing, 7);
    tool->Color()->SetColor({0, 0, 1, 1});
    // The explicit call recolours the line image at once, which is why no Step stands between the
    // new tool colour and the check.
    size->SetColor();
    EXPECT_EQ(size->LineImg->color(), (Color{0, 0, 1, 1}));
}

TEST_F(Controls, TheToggleShowsItsOwnPictureOnlyWhileOff) {
    auto* go = Box("Mute", {0, 0}, {100, 100});
    auto* toggle = go->AddComponent<Engine::UI::Toggle>();
    // The picture is a child object, so hiding it leaves the toggle's own object active and able
    // to be switched again.
    auto* picture = Box("Speaker", {0, 0}, {80, 80}, go->transform());
    toggle->SetTargetGraphic(picture->GetComponent<Engine::UI::Image>());
    go->AddComponent<Chromyx::UI::DisableToggleGraphicThenOn>();
    Step();
    toggle->SetIsOn(false);
    EXPECT_TRUE(picture->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(Controls, TheFullScreenButtonPressedTwiceGivesTheFirstStateBack) {
    bool fullScreen = false;
    int switches = 0;
    // The hooks replace the real window with two locals: the button reads the present state
    // through one and asks for a new state through the other. The counter shows that each tap
    // makes one switch, not several that cancel out.
    FullScreenWinFixer::SetWindow({.isFullScreen = [&] { return fullScreen; },
                                   .setFullScreen =
                                       [&](bool on) {
                                           fullScreen = on;
                                           ++switches;
                                       }});
    auto* go = Box("Full screen", {0, 0}, {100, 100});
    go->AddComponent<Engine::UI::Button>();
    go->AddComponent<Chromyx::UI::FullScreenButtonController>();
    Step();
    Tap(CentreOf(go));
    EXPECT_TRUE(fullScreen);
    Tap(CentreOf(go));
    EXPECT_FALSE(fullScreen);
    EXPECT_EQ(switches, 2);
    // The hooks hold references to locals of this test and are kept in static state, so they have
    // to be cleared before the test returns. The empty set also serves the last tap, which must
    // leave the count at 2.
    FullScreenWinFixer::SetWindow({});
    Tap(CentreOf(go));  // no window hooks: nothing happens
    EXPECT_EQ(switches, 2);
}

TEST_F(Controls, ColourTogglesAndToolButtonsEachWalkTheirOwnPops) {
    for (const char* pop : {"pop 1", "pop 2", "pop 3"}) Clip(pop, 1.0f);
    auto* tool = MakeTool();
    auto* swatch = Box("Swatch", {0, 0}, {100, 100});
    // The toggle is put into its off state without raising a change event.
    swatch->AddComponent<Engine::UI::Toggle>()->SetIsOnWithoutNotify(false);
    auto* colour = swatch->AddComponent<Chromix::Demo::ColoringBook::BrushColorToggleController>();
    colour->LineConfig = tool;
    auto* button = Box("Tool", {300, 0}, {100, 100})->AddComponent<Chromyx::UI::ChangeBrushOnClickController>();
    Step();
    // Releasing the FX group first means that a pop found playing afterwards was started by this
    // call and not left over from the one before. The result is the first pop found, or an empty
    // string when none plays.
    auto heard = [&](auto play) {
        Zelq::AudioController::Release(Zelq::StreamGroup::FX);
        play();
        for (const char* pop : {"pop 1", "pop 2", "pop 3"})
            if (FxPlaying(pop)) return std::string(pop);
        return std::string();
    };
    EXPECT_EQ(heard([&] { colour->PlaySound(); }), "pop 1");
    EXPECT_EQ(heard([&] { colour->PlaySound(); }), "pop 2");
    EXPECT_EQ(heard([&] { button->PlaySound(); }), "pop 1") << "the tool buttons count on their own";
    // The button's press in between did not advance the toggles' count: after pop 1 and pop 2
    // their third play gives pop 3, and the fourth wraps round to pop 1.
    EXPECT_EQ(heard([&] { colour->PlaySound(); }), "pop 3");
    EXPECT_EQ(heard([&] { colour->PlaySound(); }), "pop 1");
}

}  // namespace
