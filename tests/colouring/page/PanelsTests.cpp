// The page's panels on a stepped clock: the tools pop-up and its minimum open time, the stamp
// panels, the clear cover with the start-again offer, and the mute button.
#include <memory>

#include "audio/core/AudioControllerBase.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/page/ClearController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PainterAudioController.h"
#include "colouring/page/PlayModeController.h"
#include "colouring/page/StuffExchange.h"
#include "colouring/palette/ColorPickerController.h"
#include "colouring/tools/PaintingToolsPopUp.h"
#include "colouring/tools/StampTexturesPanel.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "PageKit.h"

namespace {

// Each of these tests builds its own panel, as the kit supplies none.
class Panels : public PageTest::PageKit {};

TEST_F(Panels, TheToolsPopUpStaysAtLeastSevenTenthsOfASecondThenATapClosesIt) {
    PaintingToolsPopUp* popUp = nullptr;
    {
        Engine::BuildScope scope;  // the fields are set before it wakes, as in a scene
        popUp = Engine::GameObject::Create("ToolsPopUp")->AddComponent<PaintingToolsPopUp>();
        // The pop-up and the button that opens it are opposites: when one is active the other is
        // not, and the test checks both after opening and closing.
        popUp->PopUp = Box("PopUp", {0, 0}, {400, 400});
        popUp->PButton = Box("More", {-800, 0}, {100, 100});
    }
    Step();
    EXPECT_FALSE(popUp->PopUp->activeSelf()) << "it starts closed";
    EXPECT_TRUE(popUp->PButton->activeSelf());

    popUp->Switch();
    ASSERT_TRUE(popUp->IsShown());
    EXPECT_FALSE(popUp->PButton->activeSelf());
    popUp->Switch();
    EXPECT_TRUE(popUp->IsShown()) << "a second switch while it may not close yet is refused";
    Seconds(0.125f);
    // The point lies outside the 400 by 400 pop-up. A tap there would normally close it, but only
    // 0.125 s have passed.
    Tap({1800, 1000});  // elsewhere, right after it opened
    Seconds(0.25f);
    EXPECT_TRUE(popUp->PopUp->activeSelf()) << "too early: the close is refused";
    // By now the least open time is over and the pop-up is still there, so the early tap was
    // dropped and not kept for later. Closing takes a new tap.
    Seconds(0.5f);  // 0.875 s after opening
    EXPECT_TRUE(popUp->PopUp->activeSelf());
    // The press alone must not hide anything, or a button under the finger would vanish before its
    // tap is complete. The pop-up is gone within 0.125 s of the release.
    Press({1800, 1000});
    EXPECT_TRUE(popUp->PopUp->activeSelf()) << "a tap lands before the pop-up goes";
    Release({1800, 1000});
    Seconds(0.125f);
    EXPECT_FALSE(popUp->PopUp->activeSelf());
    EXPECT_TRUE(popUp->PButton->activeSelf());

    popUp->Show();
    EXPECT_TRUE(popUp->IsBlocked());
    // Lifts the least open time at once, so Hide works without any wait. Without this call Hide
    // would be refused, like the early tap above.
    popUp->ResetBlocker();
    popUp->Hide();
    EXPECT_FALSE(popUp->IsShown());
}

TEST_F(Panels, ATurnedOnToolMovesIntoTheChosenSlotAndTheOldOneBackIntoTheGrid) {
    auto* popUp = Engine::GameObject::Create("ToolsPopUp")->AddComponent<PaintingToolsPopUp>();
    auto* grid = Box("Grid", {0, 0}, {400, 400});
    auto* slot = Box("Slot", {-800, 0}, {120, 120});
    popUp->Grid = grid->rectTransform();
    popUp->Changeble = slot->rectTransform();
    popUp->RotationOnChange = -8;
    auto* group = Engine::GameObject::Create("Group")->AddComponent<Engine::UI::ToggleGroup>();
    // Makes a tool whose toggle and Chosen flag agree. A new toggle is on, so its state is set
    // before it joins the group; the group then never holds two toggles that are on.
    auto makeTool = [&](const char* name, Engine::Transform* parent, Engine::Vector2 at, bool chosen) {
        auto* go = Box(name, at, {100, 100}, parent);
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        toggle->SetIsOnWithoutNotify(chosen);
        toggle->SetGroup(group);
        auto* change = go->AddComponent<ChangeTool>();
        change->PopUpController = popUp;
        change->Chosen = chosen;
        return go;
    };
    auto* spray = makeTool("Spray", slot->transform(), {0, 0}, true);
    auto* magic = makeTool("Magic", grid->transform(), {100, -50}, false);
    // The pop-up has to know which tool sits in the slot, since this is the one it sends back to
    // the grid.
    popUp->CurrentChosen = spray->rectTransform();
    Step();
    // Turning Magic on with notice runs the whole exchange within this call, so no frame is
    // stepped before the checks. The two tools trade parents, Magic takes over Spray's position
    // (0, 0) in place of its own (100, -50) and gets the tilt of -8, and both Chosen flags flip.
    magic->GetComponent<Engine::UI::Toggle>()->SetIsOn(true);
    EXPECT_EQ(magic->rectTransform()->parent(), slot->rectTransform());
    EXPECT_EQ(spray->rectTransform()->parent(), grid->rectTransform());
    EXPECT_EQ(magic->rectTransform()->anchoredPosition(), (Engine::Vector2{0, 0})) << "where the chosen one was";
    EXPECT_FLOAT_EQ(magic->rectTransform()->localEulerAngles().z, -8);
    EXPECT_TRUE(magic->GetComponent<ChangeTool>()->Chosen);
    EXPECT_FALSE(spray->GetComponent<ChangeTool>()->Chosen);
    EXPECT_EQ(popUp->CurrentChosen.Get(), magic->rectTransform());
}

TEST_F(Panels, AStampTapGivesTheBrushItsStampOnAnyPageAndTheIconItsPicture) {
    auto* tool = MakeTool();
    // The test owns the brush and the tool only points at it, so it has to live until the test
    // ends. The render filter belongs to the brush, and its two materials show which stamp was
    // chosen.
    auto stampBrush = std::make_unique<Chromix::Tools::Brush>();
    auto* render = stampBrush->Add<Chromix::Tools::Filters::MaterialFilter::RenderSwatch>();
    tool->Brush = stampBrush.get();
    auto* hub = Engine::GameObject::Create("Hub")->AddComponent<StuffExchange>();
    auto* pickerObject = Box("Picker", {700, 0}, {200, 200});
    auto* picker = pickerObject->AddComponent<ColorPickerController>();
    picker->ColorIcon = pickerObject->GetComponent<Engine::UI::Image>();
    // The panel is never given the picker itself; it finds the icon to change through the hub.
    hub->ColorBeltHoriz = picker;

    auto* blocker = Box("Blocker", {0, 0}, {1920, 1080});
    auto* panelObject = Box("Stamps", {0, 0}, {600, 300});
    auto* panel = panelObject->AddComponent<StampTexturesPanel>();
    auto* other = Box("Colour stamps", {0, 0}, {600, 300})->AddComponent<StampTexturesPanel>();
    panel->Blocker = blocker;
    panel->m_LineConfig = tool;
    panel->m_OtherPanels = {other};
    panel->IconsChangeColor = false;
    panel->m_Content = panelObject->rectTransform();
    auto* marker = Box("Selected", {0, 0}, {120, 120});
    panel->m_Selected = marker->rectTransform();
    std::vector<Engine::GameObject*> stamps;
    // Stamp i and material i belong together by index, so both are added in the same turn. The
    // stamps are 150 wide and stand 200 apart, at -200, 0 and 200, so a tap on one centre hits
    // only that stamp. Each has its own sprite, which lets the icon check tell them apart.
    for (int i = 0; i < 3; ++i) {
        auto* stamp = Box("Stamp " + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), 0}, {150, 150},
                          panelObject->transform());
        stamp->AddComponent<Engine::UI::Button>();
        stamp->GetComponent<Engine::UI::Image>()->SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4)));
        panel->m_StampMaterials.push_back(std::make_shared<Engine::Raster::Material>(nullptr, "Stamp" + std::to_string(i)));
        stamps.push_back(stamp);
    }
    Step();
    // Panels are shown and hidden by scale, 1 or 0, and not by switching the object off. The other
    // panel drops to 0 within this call, while a panel closed by CloseStampPanel takes time to
    // shrink.
    panel->OpenStampPanel();
    EXPECT_EQ(panelObject->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(other->transform()->localScale(), (Engine::Vector3{0, 0, 0})) << "the other panel closes at once";
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(marker->activeSelf());

    // One tap sets both materials, places the marker on the stamp's world position and copies the
    // stamp's sprite to the picker's icon.
    Tap(CentreOf(stamps[2]));
    EXPECT_EQ(render->RegionMaterial, panel->m_StampMaterials[2]);
    EXPECT_EQ(render->NormalMaterial, panel->m_StampMaterials[2]) << "a page without a region map stamps it too";
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->position(), stamps[2]->transform()->position());
    EXPECT_EQ(picker->ColorIcon->sprite(), stamps[2]->GetComponent<Engine::UI::Image>()->sprite());

    panel->CloseStampPanel();
    Seconds(0.125f);
    // The check that follows means something only while the panel is still shrinking, so the test
    // stops here if it is not.
    ASSERT_TRUE(panel->IsClosing());
    // Calls the handler directly, because the stamps are shrinking and a tap might miss. The
    // refusal must therefore come from the method itself. Stamp 2 has to stay in place; by 0.375 s
    // the panel is closed and takes input again.
    panel->ChangeStampMaterial(panel->m_StampMaterials[0], 0);
    EXPECT_EQ(render->RegionMaterial, panel->m_StampMaterials[2]) << "taps while it closes are ignored";
    Seconds(0.25f);
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_EQ(panelObject->transform()->localScale(), (Engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(blocker->activeSelf());
}

// Builds a page for one picture. Whether the picture was opened before is kept in PlayerPrefs
// under album and picture joined by an underscore, here Album_02_pic4.
class StartAgain : public PageTest::PageKit {
protected:
    // Album, picture and play mode are set before the controllers are added, so they are ready
    // when those start. No frame is stepped here: the caller first stores whatever the case needs
    // and then lets time run. The cover starts clear and the panel hidden, so a change in either
    // is the controller's doing.
    ClearController* OpenPage(CampaignController::PlayMode mode = CampaignController::PlayMode::Normal) {
        GameStateHolder::CurrentAlbum() = "Album_02";
        GameStateHolder::CurrentPicture() = "pic4";
        CampaignController::Instance()->SetPlaymode(mode, 0);
        auto* go = Engine::GameObject::Create("Page");
        go->AddComponent<PlayModeController>();
        auto* clear = go->AddComponent<ClearController>();
        clear->Cleaner = Engine::GameObject::Create("Cover")->AddComponent<Engine::SpriteRenderer>();
        clear->Cleaner->color.a = 0;
        clear->StartClearPicPanel = Box("Start again?", {0, 0}, {600, 400});
        clear->StartClearPicPanel->SetActive(false);
        return clear;
    }
};

TEST_F(StartAgain, AFirstOpenIsCoveredForTwoFramesAndRemembered) {
    auto* clear = OpenPage();
    Step();
    // Nothing was stored before, so this counts as a first open. The page marks itself as seen in
    // its first frame, and the next open will take the other path.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Album_02_pic4", 0), 1);
    EXPECT_EQ(clear->Cleaner->color.a, 1.0f) << "covered while the canvas clears";
    Step(3);
    EXPECT_EQ(clear->Cleaner->color.a, 0.0f);
    // Well past the 0.1 s after which the offer would appear.
    Seconds(0.5f);
    EXPECT_FALSE(clear->StartClearPicPanel->activeSelf()) << "nothing to start again on a first open";
}

TEST_F(StartAgain, APageOpenedAgainOffersToStartAgainUnlessFreeOrContinued) {
    Engine::PlayerPrefs::SetInt("Album_02_pic4", 1);
    auto* clear = OpenPage();
    Step();
    EXPECT_FALSE(clear->StartClearPicPanel->activeSelf());
    // Together with the step above this passes the 0.1 s delay. A page opened again is not covered
    // either: its drawing stays in sight behind the offer.
    Seconds(0.125f);
    EXPECT_TRUE(clear->StartClearPicPanel->activeSelf()) << "offered 0.1 s after the page opens";
    EXPECT_EQ(clear->Cleaner->color.a, 0.0f);
}

TEST_F(StartAgain, NoOfferOnAFreeColouringPageOrADrawingContinuedFromTheGallery) {
    Engine::PlayerPrefs::SetInt("Album_02_pic4", 1);
    auto* free = OpenPage(CampaignController::PlayMode::FreeColoring);
    Seconds(0.5f);
    EXPECT_FALSE(free->StartClearPicPanel->activeSelf());
    // The first page goes at once, so that two clear controllers are not at work when the second
    // page opens.
    Engine::DestroyImmediate(free->gameObject());

    auto* catcher = Engine::GameObject::Create("Catcher")->AddComponent<EventsCatcher>();
    // Marks a drawing continued from the gallery. The second page opens in the normal mode with
    // the picture already seen, so this flag is the one thing that holds the offer back.
    catcher->CleanOnStartBlocker = true;
    auto* continued = OpenPage();
    Seconds(0.5f);
    EXPECT_FALSE(continued->StartClearPicPanel->activeSelf());
}

TEST_F(StartAgain, AClearCoversThePageDoesItsWorkUnderTheCoverAndUncovers) {
    auto* clear = OpenPage();
    // The picture is new, so the page opens under its own cover. The wait lets that cover go,
    // otherwise the alpha read below could belong to it.
    Seconds(0.5f);
    // No real alpha is -1, so this value means that the work has not run yet.
    float alphaAtWork = -1;
    clear->Clear([&] { alphaAtWork = clear->Cleaner->color.a; });
    // The clear is caught at three moments: at 0.125 s the cover is still coming in and the work
    // waits, by 0.375 s the work has run and saw an alpha of exactly 1, and by 0.625 s the cover
    // is clear again.
    Seconds(0.125f);
    EXPECT_GT(clear->Cleaner->color.a, 0.0f);
    EXPECT_LT(clear->Cleaner->color.a, 1.0f);
    EXPECT_EQ(alphaAtWork, -1) << "not yet covered";
    Seconds(0.25f);
    EXPECT_EQ(alphaAtWork, 1.0f);
    Seconds(0.25f);
    EXPECT_EQ(clear->Cleaner->color.a, 0.0f);
}

TEST_F(Panels, TheMuteButtonSilencesThePageAndGivesTheSoundBackWhenThePageGoes) {
    // The mute state is static and outlives a test, so it is put into a known state before the
    // button wakes and notes it.
    Zelq::Audio::AudioControllerBase::Mute(false, false);
    Engine::GameObject* buttonObject = nullptr;
    PainterAudioController* mute = nullptr;
    {
        Engine::BuildScope scope;
        buttonObject = Box("Mute", {800, 400}, {100, 100});
        mute = buttonObject->AddComponent<PainterAudioController>();
        mute->m_ButtonIcon = buttonObject->GetComponent<Engine::UI::Image>();
        mute->m_IsOnIcon = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
        mute->m_IsOffIcon = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
    }
    Step();
    EXPECT_EQ(mute->m_ButtonIcon->sprite(), mute->m_IsOnIcon);
    mute->MuteButton();
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsMuted());
    EXPECT_EQ(mute->m_ButtonIcon->sprite(), mute->m_IsOffIcon);
    // The page's mute must not touch the stored volume setting, or the silence would last beyond
    // the page.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Zelq::Audio::AudioControllerBase::main_volume_settings_pref))
        << "the page's mute is not stored";
    // Disabling the button stands for leaving the page. It brings back the state found on arrival,
    // which was sound on.
    buttonObject->SetActive(false);
    EXPECT_FALSE(Zelq::Audio::AudioControllerBase::IsMuted()) << "as it was when the page came";
}

}  // namespace
