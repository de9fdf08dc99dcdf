// The album screen: choosing albums (the strip's scroll, the mark, the name and the voice), the
// page buttons of an album, the switch to the gallery view, free colouring and the blank pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "colouring/albums/AlbumButtonSwitcher.h"
#include "colouring/albums/BlankPagesController.h"
#include "colouring/albums/StartFreeColoring.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/page/CampaignController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/support/HomeRig.h"
#include "colouring/support/StudioTest.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "shell/attention/PulsatorScript.h"

namespace {
using StudioTest::HomeRig;

class AlbumScreen : public StudioTest::Fixture {
protected:
    // Puts a one-character file into the album's folder, making the folder if needed. The content
    // does not matter to these tests, the name does: pic1_1.jpg counts as a drawing and notes.txt
    // does not.
    static void Drawing(const std::string& album, const std::string& file) {
        const auto path = PathNavigation::DrawingsFolder(album) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
};

TEST_F(AlbumScreen, TheStripScrollsToTheChosenAlbumAmongThoseShown) {
    struct Case {
        int albums;
        std::vector<int> hidden;
        int chosen;
        float target;
    };
    // The target is the album's place among the shown ones divided by their number less one. With
    // 1 and 3 hidden, the shown albums are 0, 2, 4 and 5, so album 4 has place 2 and the target is
    // 2 / 3.
    const std::vector<Case> cases = {
        {1, {}, 0, 0.0f},  // one album: nothing to scroll, and no division by zero
        {2, {}, 0, 0.0f}, {2, {}, 1, 1.0f}, {3, {}, 0, 0.0f},
        {3, {}, 1, 0.5f}, {3, {}, 2, 1.0f}, {6, {1, 3}, 4, 2.0f / 3.0f},  // four shown; the chosen one is the third of them
        {6, {}, 5, 1.0f},
    };
    for (const Case& c : cases) {
        StudioTest::Fixture::Albums(std::vector<int>(static_cast<size_t>(c.albums), 8));
        HomeRig rig(c.albums);
        for (int h : c.hidden) rig.albumButtons[static_cast<size_t>(h)]->SetActive(false);
        EXPECT_FLOAT_EQ(rig.albums->ScrollTarget(c.chosen), c.target) << c.albums << " albums, chose " << c.chosen;
        // Starts the strip at the end away from the target, so that reaching it proves a real
        // move; a target of 0.5 starts from 1.
        rig.strip->SetHorizontalNormalizedPosition(c.target > 0.5f ? 0.0f : 1.0f);
        rig.albums->ReloadAlbum(c.chosen);
        EXPECT_EQ(rig.albums->IsScrolling(), c.albums - static_cast<int>(c.hidden.size()) > 1)
            << c.albums << " albums, chose " << c.chosen;
        StepFrames(90);
        EXPECT_FALSE(rig.albums->IsScrolling()) << "the scroll ends";
        // With one album no scroll runs to bring the strip from 1, where it was put, to the target
        // 0.
        if (c.albums > 1) {
            EXPECT_NEAR(rig.strip->horizontalNormalizedPosition(), c.target, 1e-4f);
        }
        Engine::Destroy(rig.albums->gameObject());
        StepFrames(1);
    }
}

TEST_F(AlbumScreen, ChoosingAnAlbumMarksItNamesItAndFillsThePageButtons) {
    Albums({16, 8, 5});
    HomeRig rig(3);
    StepFrames(2);
    EXPECT_TRUE(rig.Marked(1)) << "the album last chosen (1 at first) opens";
    rig.albums->ReloadAlbum(2);
    EXPECT_TRUE(rig.Marked(2));
    EXPECT_FALSE(rig.Marked(1));
    EXPECT_FLOAT_EQ(rig.albumButtons[2]->transform()->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(rig.albumButtons[1]->transform()->localScale().x, 1.0f);
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_02");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CurrAlbum"), 2);
    // Five pages: the buttons after them show nothing and open nothing.
    for (size_t i = 0; i < rig.pages.size(); ++i) {
        EXPECT_EQ(rig.pages[i]->gameObject()->activeSelf(), i < 5) << i;
        if (i < 5) {
            EXPECT_EQ(rig.pages[i]->PictureName, "pic" + std::to_string(i + 1));
            EXPECT_EQ(rig.pages[i]->Page->UniqueId, "Album_02_" + std::to_string(i + 1));
        } else {
            EXPECT_EQ(rig.pages[i]->Page, nullptr);
        }
    }
    rig.albums->ReloadAlbum(0);
    EXPECT_TRUE(rig.pages[15]->gameObject()->activeSelf()) << "sixteen pages fill every button";
    // With three albums the last index is 2, so 3 is the first one out of range. The call logs and
    // returns with album 0 still chosen.
    rig.albums->ReloadAlbum(3);
    EXPECT_TRUE(Logs().Contains("Invalid album load index"));
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_00") << "nothing changed";
}

TEST_F(AlbumScreen, TheFirstSwitchToTheAlbumsGreetsWithOneVoiceAndLaterOnesWithAnother) {
    Albums({16, 8, 8, 8, 8, 8});
    HomeRig rig(6);
    rig.albums->SwithchGalleryMode(false);
    EXPECT_EQ(PlayingVoices(), std::vector<std::string>{"1254"});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_onPlaySound"), 1);
    EXPECT_EQ(GameStateHolder::ScreenToShow(), GameStateHolder::MainSceeneScreen::albums);
    std::set<std::string> later;
    // A fixed seed makes the sixty picks the same on every run, so the check that all eight later
    // voices turn up cannot fail by chance.
    Engine::Random::InitState(3);
    for (int i = 0; i < 60; ++i) {
        rig.albums->SwithchGalleryMode(false);
        const auto playing = PlayingVoices();
        ASSERT_EQ(playing.size(), 1u);
        later.insert(playing[0]);
    }
    EXPECT_EQ(later, (std::set<std::string>{"1253", "1255", "1256", "1258", "1259", "1260", "1261", "1262"}));
    // The greeting is not talked over; without it, the album says its name.
    rig.albums->ReloadAlbum(4);
    EXPECT_EQ(PlayingVoices().size(), 1u);
    EXPECT_NE(PlayingVoices()[0], "1232");
    // While a voice plays in this group the album's name is held back; freeing the group lets the
    // next choice speak. The second release below makes an empty list mean that album 0 started
    // nothing.
    Zelq::AudioController::Release(Zelq::StreamGroup::VOICE);
    rig.albums->ReloadAlbum(4);
    EXPECT_EQ(PlayingVoices(), std::vector<std::string>{"1232"});
    Zelq::AudioController::Release(Zelq::StreamGroup::VOICE);
    rig.albums->ReloadAlbum(0);
    EXPECT_TRUE(PlayingVoices().empty()) << "the free-colouring album has no name voice";
}

TEST_F(AlbumScreen, TheGalleryViewShowsOnlyAlbumsWithDrawings) {
    Albums({16, 8, 8, 8});
    HomeRig rig(4);
    rig.albums->SwithchGalleryMode(true);
    StepFrames(2);
    EXPECT_TRUE(Logs().Contains("All albums are empty"));
    EXPECT_EQ(rig.albums->GetAlbumsCount(), 0);
    EXPECT_TRUE(rig.albums->CheckIfAllAlbumsEmpty());

    Drawing("Album_02", "pic1_1.jpg");
    Drawing("Album_03", "notes.txt");  // not a drawing: the album stays hidden
    EXPECT_TRUE(rig.albums->IsOnlyOnePictureSaved());
    rig.albums->SwithchGalleryMode(true);
    EXPECT_EQ(PlayingVoices(), std::vector<std::string>{"1252"});
    EXPECT_TRUE(rig.galleryView->activeSelf());
    EXPECT_FALSE(rig.pagesView->activeSelf());
    StepFrames(2);
    EXPECT_FALSE(rig.albumButtons[1]->activeSelf());
    EXPECT_TRUE(rig.albumButtons[2]->activeSelf());
    EXPECT_FALSE(rig.albumButtons[3]->activeSelf());
    EXPECT_EQ(GameStateHolder::GalleryAlbumIndex(), 2) << "the first album with drawings opens";
    EXPECT_EQ(rig.gallery->ShownEntries().size(), 1u);

    rig.albums->SwithchGalleryMode(false);
    StepFrames(2);
    EXPECT_TRUE(rig.albumButtons[1]->activeSelf()) << "the albums view shows every album";
    EXPECT_TRUE(rig.pagesView->activeSelf());
}

TEST_F(AlbumScreen, TheGalleryButtonHidesWithoutDrawingsAndPulsesForTheFirstOne) {
    Albums({16, 8});
    HomeRig rig(2);
    auto* home = Engine::GameObject::CreateUI("Home");
    auto* button = Engine::GameObject::CreateUI("GalleryButton", home->transform());
    // The parent is off while the components are added, so their start-up code waits until the
    // controller and the button are assigned.
    home->SetActive(false);
    auto* pulse = button->AddComponent<PulsatorScript>();
    auto* switcher = button->AddComponent<AlbumButtonSwitcher>();
    switcher->AlbumController = rig.albums;
    switcher->AlbumButton = button;
    home->SetActive(true);
    EXPECT_FALSE(button->activeSelf());
    Drawing("Album_01", "pic2_1.jpg");
    // The switcher turned off the very object it sits on, so turning the parent off and on would
    // not reach it. The button is switched on by hand first, and the parent's toggle then makes it
    // look for drawings again.
    button->SetActive(true);
    home->SetActive(false);
    home->SetActive(true);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(pulse->enabled());
    // A name with nothing before the underscore counts as a drawing as well, which makes two
    // across the albums.
    Drawing("Album_00", "_1.jpg");
    home->SetActive(false);
    home->SetActive(true);
    EXPECT_FALSE(pulse->enabled()) << "two drawings: no more pulsing";
}

TEST(FreeColouring, PagesComeRoundInTurnWithinWhatTheAlbumHas) {
    struct Case {
        int last, pages, next;
    };
    // The next index is the last one plus one, taken modulo the page count: after 5 in an album of
    // 4 comes 6 % 4 = 2, not 0. An album with no pages gives 0 without a division.
    for (const Case& c :
         std::vector<Case>{{-1, 16, 0}, {0, 16, 1}, {14, 16, 15}, {15, 16, 0}, {5, 4, 2}, {3, 4, 0}, {7, 1, 0}, {2, 0, 0}})
        EXPECT_EQ(StartFreeColoring::NextPageIndex(c.last, c.pages), c.next) << c.last << " of " << c.pages;
}

TEST_F(AlbumScreen, FreeColouringHandsOutTheNextPageOncePerScreen) {
    Albums({3, 8});  // fewer pages than the sixteen a full album has
    HomeRig rig(2);
    Engine::PlayerPrefs::SetInt("FREE_COL_IND", 15);  // stored when the album was bigger
    auto* free = Engine::GameObject::Create("Free")->AddComponent<StartFreeColoring>();
    free->AlbumController = rig.albums;
    free->StartFreeCol();
    // 15 + 1 = 16, and 16 % 3 = 1: the stored index is brought back into the three pages. Index 1
    // is the second page, hence Album_00_2 below.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FREE_COL_IND"), 1);
    ASSERT_TRUE(Chromix::Canvas::AppData::SelectedPageConfig());
    EXPECT_EQ(Chromix::Canvas::AppData::SelectedPageConfig()->UniqueId, "Album_00_2");
    EXPECT_EQ(CampaignController::Instance()->Mode, CampaignController::PlayMode::FreeColoring);
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_00");
    EXPECT_TRUE(GameStateHolder::CurrentPictureFreecoloring());
    free->StartFreeCol();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FREE_COL_IND"), 1) << "a second press does nothing";

    // A component hands out one page, so a further page takes a new one. These two move the index
    // from 1 to 2 and then, as 3 % 3 = 0, back to 0.
    auto* again = Engine::GameObject::Create("Free again")->AddComponent<StartFreeColoring>();
    again->AlbumController = rig.albums;
    again->StartFreeCol();
    again = Engine::GameObject::Create("And again")->AddComponent<StartFreeColoring>();
    again->AlbumController = rig.albums;
    again->StartFreeCol();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FREE_COL_IND"), 0) << "after the last page comes the first";

    // With the key gone, its absence at the end shows that the gallery mode takes no page and
    // stores no index.
    Engine::PlayerPrefs::DeleteKey("FREE_COL_IND");
    rig.albums->GalleryMode = true;
    auto* inGallery = Engine::GameObject::Create("In the gallery")->AddComponent<StartFreeColoring>();
    inGallery->AlbumController = rig.albums;
    inGallery->StartFreeCol();
    EXPECT_EQ(rig.albums->GetLastLoadedIndex(), 0) << "the gallery shows the free-colouring drawings";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("FREE_COL_IND"));
}

TEST_F(AlbumScreen, TheBlankPagesRowShowsAsManyPagesAsAskedFor) {
    auto* row = Engine::GameObject::CreateUI("Row");
    // Eleven children: the Plus button at index 0 and the pages at 1 to 10, which is why the count
    // below starts at 1.
    for (int i = 0; i <= 10; ++i) Engine::GameObject::CreateUI(i == 0 ? "Plus" : "Page " + std::to_string(i), row->transform());
    row->SetActive(false);
    auto* blanks = row->AddComponent<BlankPagesController>();
    row->SetActive(true);
    auto shown = [&] {
        int n = 0;
        for (int i = 1; i <= 10; ++i) n += row->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    };
    // The stored count includes the Plus child, so the pages shown are one fewer: 3 gives 2, and
    // after seven more 10 gives 9. At 11 the row is full, and going on to 12 changes the number
    // alone.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OpenPagesCount"), 3);
    EXPECT_EQ(shown(), 2) << "children 1 and 2";
    for (int i = 0; i < 7; ++i) blanks->AddPage();
    EXPECT_EQ(shown(), 9);
    blanks->AddPage();
    blanks->AddPage();
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("OpenPagesCount"), 12) << "the count has no bound";
}
}  // namespace

namespace {
TEST_F(AlbumScreen, TheStripMovesAsideOnANarrowScreen) {
    Albums({16, 8});
    auto* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    // The ratio of width to height decides: 1.78 and 1.5 leave the strip at 0, while 1.25 and 1.33
    // move it to 500.
    for (auto [w, h, x] :
         std::vector<std::tuple<int, int, float>>{{1920, 1080, 0}, {1500, 1000, 0}, {1280, 1024, 500}, {1024, 768, 500}}) {
        Engine::Screen::SetSize(w, h);
        HomeRig rig(2);
        auto* strip = Engine::GameObject::CreateUI("Strip holder")->transform();
        // Three odd values show what becomes of each coordinate: x is replaced, y is kept and z is
        // set to 0.
        strip->SetLocalPosition({123, 45, 6});
        rig.albums->ColoringAlbum = strip;
        // The strip is assigned after the rig was built, so the controller is switched off and on
        // to place it.
        rig.albums->gameObject()->SetActive(false);
        rig.albums->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(strip->localPosition().x, x) << w << "x" << h;
        EXPECT_FLOAT_EQ(strip->localPosition().y, 45);
        EXPECT_FLOAT_EQ(strip->localPosition().z, 0);
    }
}
}  // namespace
