// The gallery: entries bound to their pages by file name, icons decoded off the frame, the viewer
// with its arrows and swipes, delete and continue.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "colouring/engine/CanvasRig.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/gallery/StartView.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/support/HomeRig.h"
#include "colouring/support/StudioTest.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Sprite.h"

namespace {
namespace fs = std::filesystem;
using StudioTest::HomeRig;

// Exercises the gallery from files on disk to the viewer and on to the page. Tests write drawings
// into an album's folder, Show reloads that album in gallery mode, and the entries found are then
// opened, browsed, deleted or continued. Opening an entry comes before the other viewer actions,
// since they work on the drawing currently shown. File names carry the meaning: pic12_3.jpg is a
// drawing of page 12, with pages counted from one.
class Gallery : public StudioTest::Fixture {
protected:
    // A drawing of one colour, as the save writes it.
    static fs::path Drawing(const std::string& album, const std::string& file, Engine::Color32 colour = {200, 30, 30, 255}) {
        // The folder comes from PathNavigation, so the test writes where the gallery looks. The
        // file is written directly, which leaves the page's drawing counter in PlayerPrefs
        // untouched.
        const auto path = PathNavigation::DrawingsFolder(album) / file;
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(Engine::SaveImageFile(path, Engine::Image(64, 48, colour), 100));
        return path;
    }
    // Reads in binary mode so that no line ending is translated and two files can be compared byte
    // for byte.
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Shows album `index` in the gallery and waits for the icons.
    void Show(HomeRig& rig, int index) {
        // The mode is set before the reload, because ReloadAlbum fills the view according to it.
        rig.albums->GalleryMode = true;
        rig.albums->ReloadAlbum(index);
        // Two waits are needed: WaitIdle lets the background decoding finish, and the frames after
        // it let the entries take the finished icons.
        rig.gallery->Icons().WaitIdle();
        StepFrames(2);
    }
    // Returns bare file names in the order shown, so tests can check the sorting without the
    // folder path.
    static std::vector<std::string> Names(const HomeRig& rig) {
        std::vector<std::string> names;
        for (auto* e : rig.gallery->ShownEntries()) names.push_back(fs::path(e->ScreenshotPath).filename().string());
        return names;
    }
};

TEST_F(Gallery, EntriesAreBoundToTheirPagesByTheWholePageNameAndStrayFilesAreSkipped) {
    // The numbers are pages per album: album 0 gets 16 and album 1 gets 12. The count given to
    // HomeRig matches the number of albums.
    Albums({16, 12});
    HomeRig rig(2);
    StepFrames(1);
    // Written before pic2 and also first alphabetically, yet expected second: entries are ordered
    // by page number, 2 before 12.
    Drawing("Album_01", "pic12_3.jpg");
    Drawing("Album_01", "pic2_1.jpg");
    Drawing("Album_01", "pic13_1.jpg");  // the album has twelve pages
    // Page numbers start at one, so zero names no page, just as 13 is past the end of twelve.
    Drawing("Album_01", "pic0_1.jpg");
    std::ofstream(PathNavigation::DrawingsFolder("Album_01") / "Thumbs.db") << "x";
    Show(rig, 1);
    const auto entries = rig.gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Names(rig), (std::vector<std::string>{"pic2_1.jpg", "pic12_3.jpg"}));
    EXPECT_EQ(entries[1]->PictureName, "pic12") << "not its first four characters";
    EXPECT_EQ(entries[1]->Page->UniqueId, "Album_01_12");
    EXPECT_EQ(entries[0]->Page->UniqueId, "Album_01_2");
    EXPECT_EQ(entries[1]->Index, 1);
    EXPECT_EQ(entries[1]->AlbumInd, 1);
    EXPECT_TRUE(Logs().Contains("pic13_1.jpg names no page of Album_01"));
    EXPECT_TRUE(Logs().Contains("Thumbs.db is no drawing"));

    // Continuing pic12 saves the next drawing under page 12's own counter.
    entries[1]->ViewPicture();
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic12");
    // The next number comes from the counter and not from the folder. Although pic12_3.jpg exists,
    // the counter for page 12 was never advanced here, so the answer is number 1.
    EXPECT_EQ(PathNavigation::NextDrawingPath(GameStateHolder::CurrentAlbum(), GameStateHolder::CurrentPicture()).filename(),
              "pic12_1.jpg");
}

TEST_F(Gallery, IconsAreDecodedSmallOffTheFrameAndABrokenDrawingIsLogged) {
    Albums({16, 8});
    HomeRig rig(2);
    StepFrames(1);
    const auto big = PathNavigation::DrawingsFolder("Album_01") / "pic1_1.jpg";
    fs::create_directories(big.parent_path());
    ASSERT_TRUE(Engine::SaveImageFile(big, Engine::Image(2048, 1536, {20, 200, 20, 255}), 100));
    // The name is valid, so the file gets an entry. Its content is what fails, and that shows up
    // later, when the icon is decoded.
    std::ofstream(PathNavigation::DrawingsFolder("Album_01") / "pic2_1.jpg") << "not a picture";
    // The steps of Show are spelled out here because Show waits for the icons, and the loading
    // state checked below would already be over.
    rig.albums->GalleryMode = true;
    rig.albums->ReloadAlbum(1);
    auto entries = rig.gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->IsLoadingIcon()) << "asked for, not decoded on the frame";
    rig.gallery->Icons().WaitIdle();
    // The decoded picture becomes a sprite during a frame, so being idle is not enough by itself.
    StepFrames(1);
    auto* image = entries[0]->GetComponent<Engine::UI::Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "Created sprite");
    // 2048 divided by 8 gives the 256 expected here.
    EXPECT_EQ(image->sprite()->texture()->width(), 256) << "an eighth of the drawing";
    EXPECT_NEAR(image->sprite()->texture()->GetPixel(10, 10).g, 200, 4);
    EXPECT_FALSE(entries[1]->GetComponent<Engine::UI::Image>()->sprite());
    EXPECT_TRUE(Logs().Contains("pic2_1.jpg failed to load!"));
    EXPECT_TRUE(entries[0]->transform()->GetChild(0)->gameObject()->activeSelf()) << "the page's line drawing over it";
}

TEST_F(Gallery, TheViewerShowsTheDrawingUnderItsOutlineWithArrowsFadedAtTheEnds) {
    Albums({16, 8});
    HomeRig rig(2);
    StepFrames(1);
    Drawing("Album_01", "pic1_1.jpg");
    // Blue, so that the red value tells the drawings apart: about 200 for the first and 20 for
    // this one.
    Drawing("Album_01", "pic1_2.jpg", {20, 20, 200, 255});
    Show(rig, 1);
    auto entries = rig.gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    entries[0]->ViewPicture();
    EXPECT_TRUE(rig.viewer->activeSelf());
    EXPECT_TRUE(rig.gallery->IsViewing());
    ASSERT_TRUE(rig.viewImage->sprite());
    EXPECT_NEAR(rig.viewImage->sprite()->texture()->GetPixel(5, 5).r, 200, 4);
    ASSERT_TRUE(rig.outlineImage->sprite());
    EXPECT_EQ(rig.outlineImage->sprite()->rect().width, 64);
    EXPECT_EQ(Chromix::Canvas::AppData::SelectedPageConfig(), entries[0]->Page);
    EXPECT_FALSE(rig.left->interactable());
    // A faded arrow keeps its colour but drops to an alpha of 123/255, about 0.48; a usable one
    // has 1.
    EXPECT_NEAR(rig.leftImage->color().a, 123.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(rig.right->interactable());
    EXPECT_FLOAT_EQ(rig.rightImage->color().a, 1);
    rig.gallery->ShowNext();
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 1);
    EXPECT_TRUE(rig.left->interactable());
    EXPECT_FALSE(rig.right->interactable());
    // Asking for a drawing past the last one is logged and leaves the index alone; it does not
    // wrap round to the first.
    rig.gallery->ShowNext();
    EXPECT_TRUE(Logs().Contains("Failed, this one is last"));
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 1);
}

TEST_F(Gallery, SwipesCountOnlyAfterTheViewerSettledAndOnlyWhenLongEnough) {
    Albums({16, 8});
    HomeRig rig(2);
    StepFrames(1);
    for (const char* f : {"pic1_1.jpg", "pic2_1.jpg", "pic3_1.jpg"}) Drawing("Album_01", f);
    Show(rig, 1);
    // Opens the middle one of three, so there is a neighbour on both sides and an index that stays
    // at 1 means the swipe was ignored.
    rig.gallery->ShownEntries()[1]->ViewPicture();
    // Press, move and release are given frames of their own so that input handling sees them as
    // separate steps. The height stays at 200, which makes the move purely horizontal.
    auto swipe = [&](float from, float to) {
        Engine::Input::QueuePointerDown(0, {from, 200});
        StepFrames(1);
        Engine::Input::QueuePointerMove(0, {to, 200});
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, {to, 200});
        StepFrames(2);
    };
    swipe(600, 100);
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 1) << "too soon after opening";
    StepFrames(120);
    // The viewer has settled by now, so the length alone rejects this move: 100 units against the
    // 500 of the swipe that is accepted next.
    swipe(600, 500);
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 1) << "a short move is no swipe";
    swipe(600, 100);  // towards smaller x: the previous drawing
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 0);
    StepFrames(120);
    // The opposite direction, towards larger x, goes on to the next drawing, from 0 back to 1.
    swipe(100, 600);
    EXPECT_EQ(rig.gallery->CurrentShownIndex(), 1);
}

TEST_F(Gallery, DeletingRemovesOnlyTheFileAndTheAlbumStaysShownEmpty) {
    Albums({16, 8});
    HomeRig rig(2);
    StepFrames(1);
    const auto file = Drawing("Album_01", "pic4_1.jpg");
    Show(rig, 1);
    // DeleteCurrentPicture acts on the drawing in the viewer, so one has to be opened first.
    rig.gallery->ShownEntries()[0]->ViewPicture();
    rig.gallery->DeleteCurrentPicture();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_FALSE(rig.viewer->activeSelf());
    EXPECT_FALSE(rig.gallery->IsViewing());
    EXPECT_TRUE(rig.gallery->ShownEntries().empty());
    // The album remains the selected one, so the emptied gallery is not swapped for another album.
    EXPECT_EQ(GameStateHolder::GalleryAlbumIndex(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ALBAlbum_01PICpic4"), 0) << "deleting never touches the counters";
}

TEST_F(Gallery, ContinuingReplacesThePagesWorkingStateWholeAndThePageOpensWithIt) {
    Albums({16, 8});
    HomeRig rig(2);
    StepFrames(1);
    Drawing("Album_01", "pic2_5.jpg", {30, 160, 240, 255});
    auto& infos = AlbumsLibrary::Albums();
    // The configs are indexed from zero, so index 1 is the second page, the one pic2_5.jpg belongs
    // to.
    const auto page = infos[1].config->coloringPageConfigs[1];
    const auto saves = Engine::Application::persistentDataPath() / "Saves";
    fs::create_directories(saves);
    // Different content under the same name, so the comparison below can only hold if the old
    // state was replaced completely.
    std::ofstream(saves / (page->UniqueId + ".jpg")) << "the older state of the page";
    Show(rig, 1);
    rig.gallery->ShownEntries()[0]->ViewPicture();
    rig.gallery->ContinueDrawingFromSave();
    // Equal bytes mean the drawing was copied as it is; decoding and saving it again as JPEG would
    // change it.
    EXPECT_EQ(Bytes(saves / (page->UniqueId + ".jpg")), Bytes(PathNavigation::DrawingsFolder("Album_01") / "pic2_5.jpg"));
    for (const auto& entry : fs::directory_iterator(saves))
        EXPECT_EQ(entry.path().extension(), ".jpg") << "no temporary file is left: " << entry.path();

    // The page opens on the continued drawing.
    Engine::Destroy(rig.albums->gameObject());
    // The frame lets the removal of the home finish before the canvas for the same page is built.
    StepFrames(1);
    ColouringTest::CanvasRig canvas(page);
    StepFrames(3);
    // The tolerance of 6 leaves room for JPEG loss around the drawn colour 30, 160, 240.
    EXPECT_NEAR(canvas.At(10, 10).b, 240, 6);
    EXPECT_NEAR(canvas.At(10, 10).g, 160, 6);
}

TEST_F(Gallery, FreeColouringDrawingsGoOnTheirPageOrTheOneLastHandedOut) {
    Albums({4, 8});
    HomeRig rig(2);
    StepFrames(1);
    // The name has nothing before the underscore, so it gives no page number to bind the drawing
    // by.
    Drawing("Album_00", "_1.jpg");
    Drawing("Album_00", "pic3_1.jpg");
    Show(rig, 0);
    auto entries = rig.gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Page->UniqueId, "Album_00_1") << "fewer drawings than pages: each on the page of its place";
    // In this album the place in the list decides, not the name: pic3 is second and therefore
    // lands on page 2.
    EXPECT_EQ(entries[1]->Page->UniqueId, "Album_00_2");
    EXPECT_EQ(entries[1]->AlbumInd, 0);
    EXPECT_EQ(entries[1]->PictureName, "pic3");

    Drawing("Album_00", "_2.jpg");
    Drawing("Album_00", "_3.jpg");
    // With four drawings for four pages the rule of places no longer applies and this stored
    // number decides. It lies past the end of the album; the third page expected below agrees with
    // 6 modulo 4, which is 2 counted from zero.
    Engine::PlayerPrefs::SetInt("FREE_COL_IND", 6);  // from an album that had more pages
    Show(rig, 0);
    entries = rig.gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 4u);
    for (auto* e : entries) EXPECT_EQ(e->Page->UniqueId, "Album_00_3") << "the page last handed out, within the album";

    // Without the stored number the album counts as never painted, and nothing is shown although
    // four files are still in the folder.
    Engine::PlayerPrefs::DeleteKey("FREE_COL_IND");
    Show(rig, 0);
    EXPECT_TRUE(rig.gallery->ShownEntries().empty());
    EXPECT_TRUE(Logs().Contains("There were't painted any freeColoring pictures at all"));
}
}  // namespace
