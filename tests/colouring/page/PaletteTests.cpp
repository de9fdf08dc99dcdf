// The colour side of the page: the belt turned by drags, the colour toggles on it, the random and
// rainbow pencils' colours, and the mixing palette.
#include <cmath>
#include <set>

#include "colouring/engine/controls/BrushColorToggleController.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/page/StuffExchange.h"
#include "colouring/palette/ColorManager.h"
#include "colouring/palette/ColorPickerController.h"
#include "colouring/palette/ColorbeltController.h"
#include "colouring/palette/PaletteController.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "PageKit.h"

namespace {
using Chromix::Demo::ColoringBook::BrushColorToggleController;
using Engine::Color;

// Every channel here is exactly 0 or 1, so the tests can compare these colours with EXPECT_EQ and
// need no tolerance.
constexpr Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, YELLOW{1, 1, 0, 1};

// A small page with one tool, a colour manager, a picker and its belt carrying two swatches. Tests
// act through presses and drags or call the picker directly, then read the result from the tool's
// colour, the icon, the swatches and the belt's angle.
class Palette : public PageTest::PageKit {
protected:
    // The clips are registered before anything is built, so the first press or drag already finds
    // its sound. Init comes last, after Build has filled the picker's lists and a frame has
    // passed.
    void SetUp() override {
        PageKit::SetUp();
        for (const char* pop : {"pop 1", "pop 2", "pop 3"}) Clip(pop, 0.5f);
        Clip(ColorbeltController::ROLL_SOUND, 0.5f);
        Build();
        Step();
        picker->Init();
    }
    // Built as a scene builds: the components wake once their fields are set.
    void Build() {
        // The scope lasts to the end of Build. The picker and the belt controller point at each
        // other, and neither wakes until both links and all the lists are filled.
        Engine::BuildScope scope;
        tool = MakeTool();
        Engine::GameObject::Create("Hub")->AddComponent<StuffExchange>();
        auto* managerObject = Engine::GameObject::Create("Colours");
        manager = managerObject->AddComponent<Painting::ColorManager>();
        manager->m_LineConfig = tool;
        // This is the colour the page starts on; the swatch test checks that it reaches the tool
        // before any press.
        manager->m_CurrentColor = RED;
        // The picker panel, the belt that turns on it and two colour toggles on the belt.
        auto* panel = Box("Picker", {-600, 0}, {500, 500});
        picker = panel->AddComponent<ColorPickerController>();
        auto* beltObject = Box("Belt", {0, 0}, {500, 500}, panel->transform());
        // The three channels differ and none is 1, so both the halved colour (0.4, 0.3, 0.2) and
        // the return to the full one can be told apart from plain white or grey.
        beltObject->GetComponent<Engine::UI::Image>()->SetColor({0.8f, 0.6f, 0.4f, 1});
        picker->ColorBelt = beltObject->GetComponent<Engine::UI::Image>();
        belt = panel->AddComponent<ColorbeltController>();
        belt->ColorPickerController = picker;
        belt->ColorBelt = beltObject->rectTransform();
        picker->m_ColorbeltController = belt;
        picker->LineConfig = tool;
        picker->ColorIcon = Box("Icon", {-600, 400}, {120, 120})->GetComponent<Engine::UI::Image>();
        manager->m_ColorSelector = picker->ColorIcon;
        // Blue goes in first, so index 0 is blue and index 1 is yellow in all three lists. The
        // lists are parallel: a toggler, its toggle and its icon must be added together and in the
        // same order. The swatches are children of the belt and so turn with it.
        for (Color c : {BLUE, YELLOW}) {
            auto* swatch = Box("Swatch", {c == BLUE ? -120.0f : 120.0f, 0}, {100, 100}, beltObject->transform());
            swatch->GetComponent<Engine::UI::Image>()->SetColor(c);
            auto* toggle = swatch->AddComponent<Engine::UI::Toggle>();
            // A new toggle is on, and a colour toggle that starts on sets the tool's colour.
            // Without this line a swatch would replace the manager's red at the start. The quiet
            // setter keeps listeners from hearing the change.
            toggle->SetIsOnWithoutNotify(false);
            auto* colour = swatch->AddComponent<BrushColorToggleController>();
            colour->LineConfig = tool;
            colour->Color = c;
            picker->ColorTogglers.emplace_back(colour);
            picker->Togglers.emplace_back(toggle);
            picker->ColorTogglersIcons.emplace_back(swatch->GetComponent<Engine::UI::Image>());
        }
    }
    // Gives the belt's angle with its sign, whether it is stored as 350 or as -10. A value above
    // 180 is moved down a turn, so 350 becomes -10, while fmod leaves -10 as it is.
    [[nodiscard]] float BeltAngle() const {
        float z = std::fmod(belt->ColorBelt->localEulerAngles().z, 360.0f);
        return z > 180 ? z - 360 : z;
    }
    // Presses on the belt away from the swatches, moves one pixel (the drag begins), then `by`.
    void DragBelt(Engine::Vector2 by) {
        // 180 below the centre is still on the belt, whose half height is 250. The farthest swatch
        // corner lies about 177 from the centre (170 across, 50 up), so the press misses the
        // swatches at whatever angle the belt stands.
        const Engine::Vector2 start = CentreOf(picker->gameObject()) + Engine::Vector2{0, -180};
        Press(start);
        // This short move only starts the drag. The next one carries the same half pixel, so the
        // two differ by exactly `by`. If the half pixel counted, it would add 0.125 degrees, far
        // over the tolerance of 0.001.
        MoveTo(start + Engine::Vector2{0, 0.5f});
        MoveTo(start + Engine::Vector2{0, 0.5f} + by);
        Release(start + by);
    }
    Chromix::Tools::LineConfig* tool = nullptr;
    Painting::ColorManager* manager = nullptr;
    ColorPickerController* picker = nullptr;
    ColorbeltController* belt = nullptr;
};

TEST_F(Palette, TheBeltTurnsAQuarterDegreePerPixelForwardUpOrRightAndBackDown) {
    // The size of the turn comes from the length of the drag and its sign from the vertical part
    // alone. 40 pixels give 40 * 0.25 = 10 degrees, and a drag to the left still turns forward.
    // For {30, -40} the length is 50, so 12.5 degrees, negative because it goes down.
    struct Case {
        Engine::Vector2 drag;
        float degrees;
    };
    for (const Case c :
         {Case{{0, 40}, 10}, Case{{0, -40}, -10}, Case{{40, 0}, 10}, Case{{-40, 0}, 10}, Case{{30, -40}, -12.5f}}) {
        // Turns add up, so each case starts again from zero. Without this the second case would
        // end at 10 - 10 = 0 instead of -10.
        belt->ColorBelt->SetLocalEulerAngles({0, 0, 0});
        DragBelt(c.drag);
        EXPECT_NEAR(BeltAngle(), c.degrees, 1e-3f) << c.drag.x << "," << c.drag.y;
    }
    EXPECT_TRUE(FxPlaying(ColorbeltController::ROLL_SOUND)) << "it rolls while it turns";
}

TEST_F(Palette, WithTheColoursOffTheBeltGreysAndStaysAndTheSwatchesFade) {
    // One call does three things checked below: it stops the belt from turning, halves its colour
    // and lowers the icons' alpha to 150 of 255. Unblocked, the 80 pixel drag would have turned
    // the belt by 20 degrees.
    picker->SwitchTogglers(false);
    DragBelt({0, 80});
    EXPECT_NEAR(BeltAngle(), 0, 1e-4f);
    EXPECT_EQ(picker->ColorBelt->color(), (Color{0.4f, 0.3f, 0.2f, 1})) << "half the belt's own colour";
    for (const auto& icon : picker->ColorTogglersIcons) EXPECT_NEAR(icon->color().a, 150.0f / 255.0f, 1e-6f);

    // A tap on a faded swatch chooses nothing and does not pop, but the child was there.
    InactivityManager::Instance()->StartScreenInactivityTracking(InactivityManager::Screen::Coloring);
    // The tap comes late in the idle wait, and one more second follows it. By the last check 20.5
    // s have passed since tracking began but only 1 s since the tap, so a prompt due between those
    // two times is still pending only if the tap restarted the wait.
    Seconds(19.5f);
    const Color before = tool->Color()->Color();
    Tap(CentreOf(picker->ColorTogglers[0]->gameObject()));
    EXPECT_EQ(tool->Color()->Color(), before);
    EXPECT_FALSE(FxPlaying("pop 1"));
    EXPECT_TRUE(CustomInvoke::IsInvoking(InactivityManager::ScreenInvokeKey(InactivityManager::Screen::Coloring)));
    Seconds(1);
    EXPECT_TRUE(CustomInvoke::IsInvoking(InactivityManager::ScreenInvokeKey(InactivityManager::Screen::Coloring)))
        << "the idle prompt was put off by the tap";

    // Switching back must restore the original colour and full alpha. The drag after it ends at 10
    // degrees, not 30, so the 80 pixels dragged while the belt was blocked were not saved up.
    picker->SwitchTogglers(true);
    EXPECT_EQ(picker->ColorBelt->color(), (Color{0.8f, 0.6f, 0.4f, 1}));
    for (const auto& icon : picker->ColorTogglersIcons) EXPECT_EQ(icon->color().a, 1.0f);
    DragBelt({0, 40});
    EXPECT_NEAR(BeltAngle(), 10, 1e-3f);
}

TEST_F(Palette, ASwatchPressChoosesItsColourMarksItAndPops) {
    EXPECT_EQ(tool->Color()->Color(), RED) << "the page starts on the colour manager's colour";
    auto* blue = picker->ColorTogglers[0].Get();
    auto* yellow = picker->ColorTogglers[1].Get();
    Tap(CentreOf(blue->gameObject()));
    EXPECT_EQ(tool->Color()->Color(), BLUE);
    EXPECT_EQ(picker->ColorIcon->color(), BLUE);
    // The chosen swatch grows to 1.5 with a z scale of 0, while the one given up goes to 1.2 on
    // all three axes and not to 1.
    EXPECT_EQ(blue->transform()->localScale(), (Engine::Vector3{1.5f, 1.5f, 0}));
    EXPECT_TRUE(FxPlaying("pop 1"));
    Tap(CentreOf(yellow->gameObject()));
    EXPECT_EQ(tool->Color()->Color(), YELLOW);
    EXPECT_EQ(blue->transform()->localScale(), (Engine::Vector3{1.2f, 1.2f, 1.2f})) << "the others back to their size";
    EXPECT_EQ(yellow->transform()->localScale(), (Engine::Vector3{1.5f, 1.5f, 0}));
}

// There is no build scope here, so the fields are filled in after the component was added. The
// colour can therefore be applied only after that, and the test looks for it once a frame has run.
// No press is involved.
TEST_F(Palette, AColourToggleThatStartsOnSetsTheToolColour) {
    auto* swatch = Box("Green", {0, 0}, {100, 100});
    auto* toggle = swatch->AddComponent<Engine::UI::Toggle>();  // on when made
    auto* colour = swatch->AddComponent<BrushColorToggleController>();
    colour->LineConfig = tool;
    colour->Color = {0, 1, 0, 1};
    ASSERT_TRUE(toggle->isOn());
    Step();
    EXPECT_EQ(tool->Color()->Color(), (Color{0, 1, 0, 1}));
}

TEST_F(Palette, TheRainbowPencilCyclesSevenColoursAndTheRandomPencilPicksFromItsOwn) {
    // The red channel is i / 7, so it tells which entry was used.
    for (int i = 0; i < 7; ++i) picker->RainbowColors.push_back({static_cast<float>(i) / 7, 0.5f, 0.5f, 1});
    // Its red is 0, the same as the first entry's, so a cycle of eight would show one call late:
    // in the second round the call for i = 1 would give 0 instead of 1/7.
    picker->RainbowColors.push_back({0, 0, 0, 1});  // an eighth is never used
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 7; ++i) {
            picker->RainbowColor();
            EXPECT_NEAR(tool->Color()->R(), static_cast<float>(i) / 7, 1e-6f) << round << " " << i;
        }
    picker->Colors = {RED, BLUE, YELLOW};
    // A fixed seed makes the 60 draws the same on every run, so the check that all three colours
    // turn up cannot fail now and then.
    Engine::Random::InitState(3);
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        picker->RandomColor();
        const Color c = tool->Color()->Color();
        EXPECT_TRUE(c == RED || c == BLUE || c == YELLOW);
        // Folds a colour into one number that a set can hold: red gives 0, yellow 1 and blue 2, so
        // three entries mean three different colours.
        seen.insert(c.g + c.b * 2);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Palette, MixingIntoWhiteGivesTheColourAndOtherwiseHalfAndHalf) {
    auto* paletteObject = Engine::GameObject::Create("Palette");
    auto* palette = paletteObject->AddComponent<PaletteController>();
    // The panel is not assigned to a field; the palette reaches it as a child of its own object,
    // so the parent given here matters.
    auto* panel = Engine::GameObject::Create("Panel", paletteObject->transform());
    palette->LineConfig = tool;
    palette->ResultImage = Box("Result", {0, 0}, {100, 100})->GetComponent<Engine::UI::Image>();
    auto* blob = Box("Blue blob", {300, 0}, {100, 100});
    blob->AddComponent<Engine::UI::Button>();
    auto* mix = blob->AddComponent<MixColorButton>();
    mix->Controller = palette;
    mix->MyColor = BLUE;
    Step();

    // Opening copies the tool's colour into the palette, so white has to be set before Switch.
    // Otherwise the first tap would mix blue into another colour and take the half and half path.
    tool->Color()->SetColor({1, 1, 1, 1});
    palette->Switch();
    EXPECT_TRUE(palette->IsOn());
    EXPECT_TRUE(panel->activeSelf());
    Tap(CentreOf(blob));
    EXPECT_EQ(palette->CurrentColor, BLUE) << "into white: the colour itself";
    // Each colour channel is averaged: red (0 + 1) / 2 = 0.5 and blue (1 + 0) / 2 = 0.5. Averaging
    // alpha too would give 0.6, which is why 0.2 is passed in. The result goes to the tool and the
    // result image as well as the palette.
    palette->MixColor({1, 0, 0, 0.2f});
    EXPECT_EQ(palette->CurrentColor, (Color{0.5f, 0, 0.5f, 1})) << "red into blue, alpha always 1";
    EXPECT_EQ(tool->Color()->Color(), (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(palette->ResultImage->color(), (Color{0.5f, 0, 0.5f, 1}));

    palette->Switch();
    EXPECT_FALSE(panel->activeSelf());
    // The tool's colour changes while the palette is closed, so on reopening the palette must read
    // it afresh and not keep the last mix.
    tool->Color()->SetColor(YELLOW);
    palette->Switch();
    EXPECT_EQ(palette->CurrentColor, YELLOW) << "it opens on the tool colour";
    palette->SwitchOff();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Palette, TheStampIconShowsTheStampInItsOwnColoursOrTinted) {
    auto stamp = Engine::Sprite::Create(Engine::Texture2D::Create(8, 8, {255, 0, 0, 255}));
    picker->m_ColorPickerIcon = Engine::Sprite::Create(Engine::Texture2D::Create(8, 8, {255, 255, 255, 255}));
    picker->ColorIcon->SetColor(BLUE);
    // With true the icon keeps its blue tint. The later call leaves the argument out and must set
    // the tint to white, which shows the sprite's pixels unchanged.
    picker->SetStampIcon(stamp, true);
    EXPECT_EQ(picker->ColorIcon->sprite(), stamp);
    EXPECT_EQ(picker->ColorIcon->color(), BLUE) << "a colour stamp shows the tool colour";
    picker->SetStampIcon(stamp);
    EXPECT_EQ(picker->ColorIcon->color(), (Color{1, 1, 1, 1}));
    picker->ResetStampIcon();
    EXPECT_EQ(picker->ColorIcon->sprite(), picker->m_ColorPickerIcon);
}

}  // namespace

namespace {

// Starts from the bare kit, because the Palette fixture already makes a colour manager, which
// would take the place of the first one in the test below.
class PalettePieces : public PageTest::PageKit {};

TEST_F(PalettePieces, ASecondColourManagerGoesAndASwatchChoosesThroughTheFirst) {
    auto* tool = MakeTool();
    auto* first = Engine::GameObject::Create("Colours")->AddComponent<Painting::ColorManager>();
    first->m_LineConfig = tool;
    auto* secondObject = Engine::GameObject::Create("Colours again");
    // The second manager gets no tool, and the swatch below is given no manager. The colour can
    // reach the tool only if the swatch goes through Instance and Instance is still the first.
    secondObject->AddComponent<Painting::ColorManager>();
    Step();
    EXPECT_EQ(Painting::ColorManager::Instance(), first);
    EXPECT_EQ(Engine::GameObject::Find("Colours again"), nullptr) << "the second removes its own object";
    auto* swatch = Engine::GameObject::Create("Swatch")->AddComponent<Painting::ColorInPalette>();
    swatch->m_Color = {0.1f, 0.8f, 0.3f, 1};
    swatch->SetColor();
    EXPECT_EQ(tool->Color()->Color(), (Engine::Color{0.1f, 0.8f, 0.3f, 1}));
    EXPECT_EQ(first->Color(), (Engine::Color{0.1f, 0.8f, 0.3f, 1}));
}

TEST_F(PalettePieces, APaletteShowsWithItsBlockerPinsTakeTheirColoursAndPicturesTilt) {
    auto* blocker = Box("Blocker", {0, 0}, {1920, 1080});
    auto* panel = Box("Panel", {0, 0}, {400, 300});
    auto* palette = panel->AddComponent<Painting::ColorPalette>();
    palette->m_Blocker = blocker;
    palette->SwitchState();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(blocker->activeSelf());
    palette->SwitchState();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());
    // The panel is shown behind the palette's back, after SwitchState has closed it. Close must
    // hide it all the same and not rely on a remembered state.
    panel->SetActive(true);
    palette->Close();
    EXPECT_FALSE(panel->activeSelf());

    auto* pinObject = Box("Pin", {0, 0}, {40, 40});
    // The object is switched off before the pin is added, so the pin has its image and colours by
    // the time it is first enabled. It picks a colour on enabling, which is why the loop switches
    // the object off and on.
    pinObject->SetActive(false);
    auto* pin = pinObject->AddComponent<Painting::Pin>();
    pin->m_PinBack = pinObject->GetComponent<Engine::UI::Image>();
    pin->m_Colors = {RED, BLUE};
    for (int i = 0; i < 10; ++i) {
        pinObject->SetActive(true);
        const Color c = pin->m_PinBack->color();
        EXPECT_TRUE(c == RED || c == BLUE);
        pinObject->SetActive(false);
    }
    for (int i = 0; i < 20; ++i) {
        auto* tilted = Box("Stamp", {0, 0}, {100, 100});
        auto* tilt = tilted->AddComponent<Painting::RandomRectTransformRotation>();
        // The angle is read as it is stored, without folding: a tilt of -5 must read as -5, since
        // 355 would break the limit. The limit comes from the component, so the test follows a
        // change to it.
        const float z = tilted->transform()->localEulerAngles().z;
        EXPECT_LE(std::fabs(z), tilt->m_MaxAgnelRotate);
    }
}

}  // namespace
