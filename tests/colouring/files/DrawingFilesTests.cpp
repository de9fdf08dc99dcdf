// The drawing files: names and save counters, reading names back from a folder, and saving the
// page's paint as the finish does it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "colouring/engine/CanvasRig.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/files/ScreenshotMakerScript.h"
#include "colouring/files/ShareScript.h"
#include "colouring/page/GameStateHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/image/ImageFile.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;

// The folders are made first because an output stream does not create them. An existing file is
// overwritten, and binary mode keeps the bytes as given.
void Touch(const fs::path& path, std::string_view bytes = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class DrawingFiles : public ZelqTest::EngineTest {};

TEST_F(DrawingFiles, EachSaveOfAPageTakesTheNextNumberOfItsOwnCounter) {
    struct Save {
        const char* album;
        const char* picture;
        const char* file;  // relative to the data folder
        const char* key;
        int counter;
    };
    const std::vector<Save> saves = {
        {"Album_01", "pic3", "Screenshots/Album_01/pic3_1.jpg", "ALBAlbum_01PICpic3", 1},
        {"Album_01", "pic3", "Screenshots/Album_01/pic3_2.jpg", "ALBAlbum_01PICpic3", 2},
        {"Album_01", "pic12", "Screenshots/Album_01/pic12_1.jpg", "ALBAlbum_01PICpic12", 1},
        {"Album_02", "pic3", "Screenshots/Album_02/pic3_1.jpg", "ALBAlbum_02PICpic3", 1},
        // Free colouring before any page was opened in the run: no page name.
        {"Album_00", "", "Screenshots/Album_00/_1.jpg", "ALBAlbum_00PIC", 1},
        {"Album_01", "pic3", "Screenshots/Album_01/pic3_3.jpg", "ALBAlbum_01PICpic3", 3},
    };
    // The rows run in order against the same stored counters, so their order matters: the last row
    // gets 3 only because the first two took 1 and 2 for that page. Rows with another album or
    // picture in between leave that counter alone.
    for (const Save& s : saves) {
        // The call alone takes the number and makes the folder. No drawing is written here, yet
        // the counter moves on.
        const fs::path path = PathNavigation::NextDrawingPath(s.album, s.picture);
        EXPECT_EQ(path, DataFolder() / s.file);
        EXPECT_TRUE(fs::is_directory(path.parent_path())) << "the album's folder is made";
        EXPECT_EQ(PathNavigation::SaveCounterKey(s.album, s.picture), s.key);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(s.key), s.counter);
    }
}

TEST_F(DrawingFiles, ANameIsNeverUsedTwiceEvenAfterItsDrawingWasDeleted) {
    const fs::path first = PathNavigation::NextDrawingPath("Album_03", "pic1");
    Touch(first);
    // With the file gone the folder is empty, so a number worked out from its contents would be 1
    // again. The expected 2 can only come from the stored counter.
    fs::remove(first);
    EXPECT_EQ(PathNavigation::NextDrawingPath("Album_03", "pic1").filename(), "pic1_2.jpg");
}

// A plain TEST is enough, because parsing a name needs neither the engine nor the data folder.
TEST(DrawingName, OnlyNamesTheSaveCodeMakesAreReadBack) {
    struct Case {
        const char* file;
        bool good;
        const char* picture;
        int page, counter;
    };
    // Rows that expect a refusal give only the name and the flag. Their other members are
    // zero-initialised and never read, as the loop moves on before comparing them.
    const std::vector<Case> cases = {
        {"pic12_3.jpg", true, "pic12", 12, 3},  // the whole page name, not its first four characters
        {"pic3_1.jpg", true, "pic3", 3, 1},
        {"pic1_10.jpg", true, "pic1", 1, 10},
        {"_1.jpg", true, "", 0, 1},  // free colouring before any page name
        {"pic0_1.jpg", false},       // pages count from 1
        {"pic_1.jpg", false},
        {"pic3.jpg", false},
        {"pic3_.jpg", false},
        {"pic3_0.jpg", false},
        {"pic3_-1.jpg", false},
        {"pic3_1.png", false},
        {"pic3_1.JPG", false},
        {"pic3_1.jpg.tmp-42-0", false},  // a save in flight
        {"picx_1.jpg", false},
        {"pic1_2_3.jpg", false},
        {"pic99999999999_1.jpg", false},  // no overflow into a page number
        {"photo_1.jpg", false},
        {".jpg", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto name = ParseDrawingName(c.file);
        // This has to be an assertion rather than an expectation: a result where none was
        // expected, or the reverse, would make the comparisons below meaningless.
        ASSERT_EQ(name.has_value(), c.good) << c.file;
        if (!name) continue;
        EXPECT_EQ(name->picture, c.picture) << c.file;
        EXPECT_EQ(name->pageNumber, c.page) << c.file;
        EXPECT_EQ(name->counter, c.counter) << c.file;
    }
}

TEST_F(DrawingFiles, AFolderListsItsDrawingsInPageOrderAndSkipsEverythingElse) {
    const fs::path folder = PathNavigation::DrawingsFolder("Album_01");
    // The names are written out of order and chosen so that sorting as text would fail: it would
    // put pic10 before pic2, and pic2_10 before pic2_2. Pages and counters have to be compared as
    // numbers.
    for (const char* name : {"pic10_1.jpg", "pic2_2.jpg", "notes.txt", "pic2_1.jpg", "pic2_10.jpg", "pic0_1.jpg", "thumbs.db"})
        Touch(folder / name);
    fs::create_directories(folder / "pic5_1.jpg");  // a folder with a drawing's name
    const auto listed = ListDrawings(folder);
    std::vector<std::string> names;
    for (const auto& f : listed) names.push_back(f.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"pic2_1.jpg", "pic2_2.jpg", "pic2_10.jpg", "pic10_1.jpg"}));
    // The four are notes.txt, thumbs.db, pic0_1.jpg with its page 0, and the folder called
    // pic5_1.jpg.
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 4) << "each skipped entry is logged";
    EXPECT_TRUE(ListDrawings(PathNavigation::DrawingsFolder("Album_09")).empty()) << "a missing folder";
    // Emptied so that the last count covers only the second listing, where the false argument
    // turns the warnings off.
    Logs().Clear();
    (void)ListDrawings(folder, false);
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 0);
}

// --- saving the page -------------------------------------------------------------------------
class SavingADrawing : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The canvas has an id of its own, "Animals_03". It plays no part in the drawing's file
        // name, which comes from the album and picture set at the end of this method.
        rig = std::make_unique<ColouringTest::CanvasRig>(64, 48, "Animals_03");
        rig->FitScreenOneToOne();
        StepFrames(3);  // the page starts and clears
        auto* page = Engine::GameObject::Create("Page");
        ui = Engine::GameObject::Create("UI", page->transform());
        finishPanel = Engine::GameObject::Create("FinishPanel", page->transform());
        // The panel starts hidden, so finding it active later means that the save opened it.
        finishPanel->SetActive(false);
        maker = page->AddComponent<ScreenshotMakerScript>();
        maker->UI = ui;
        maker->UIShare = finishPanel;
        maker->CanvasController = rig->canvas;
        maker->ScreenCam = rig->screen;
        // Stands in for whatever fills the finish panel: it counts the calls and keeps the two
        // textures, so a test can tell a save that finished the page from one that only wrote a
        // file.
        maker->Finish = [this](const Engine::Raster::TexturePtr& paint, const Engine::Raster::TexturePtr& outline) {
            ++finished;
            finishedPaint = paint;
            finishedOutline = outline;
        };
        share = page->AddComponent<ShareScript>();
        GameStateHolder::CurrentAlbum() = "Album_01";
        GameStateHolder::CurrentPicture() = "pic3";
    }
    // The pixels are written straight into the texture's memory, so the texture has to be told
    // afterwards that all of it changed.
    void PaintAll(Engine::Color32 c) {
        auto& paint = rig->Paint();
        for (auto& p : paint.pixels().pixels) p = c;
        paint.MarkAllChanged();
    }
    // One gesture that paints everything, with its undo snapshots as the screen camera takes them.
    void Gesture(Engine::Color32 c) {
        // The order matters: the first copy has to run before PaintAll, or the snapshot meant for
        // undo would already hold the new colour. The second copy takes the state after the paint,
        // once the command is in the history.
        auto* undo = rig->canvas->UndoManager.get();
        auto command = std::make_shared<Chromix::Canvas::SnapshotCommand>(undo);
        command->BeforeCommand();
        undo->SnapshotPool->CopyPendingSnapshots();
        PaintAll(c);
        command->AfterCommand();
        undo->AddNewCommandToHistory(command);
        undo->SnapshotPool->CopyPendingSnapshots();
    }
    std::unique_ptr<ColouringTest::CanvasRig> rig;
    Engine::GameObject *ui = nullptr, *finishPanel = nullptr;
    ScreenshotMakerScript* maker = nullptr;
    ShareScript* share = nullptr;
    int finished = 0;
    Engine::Raster::TexturePtr finishedPaint, finishedOutline;
};

TEST_F(SavingADrawing, FinishingWritesThePaintHidesTheInterfaceForASecondAndThenFillsTheFinishPanel) {
    PaintAll({200, 40, 40, 255});
    maker->SavePic(true);
    EXPECT_FALSE(finishPanel->activeSelf()) << "hidden while saving";
    // One frame is enough for the file to be written and for both scripts to know its path, well
    // before the finish panel appears.
    StepFrames(1);
    const fs::path file = DataFolder() / "Screenshots/Album_01/pic3_1.jpg";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(maker->GetLastScreenshotFullpath(), file.string());
    EXPECT_EQ(share->LastPicSavedPath(), file.string()) << "the page's share script shares it";
    EXPECT_FALSE(ui->activeSelf()) << "the flash";
    // The checks bracket the flash: after 31 frames in all the interface is still hidden and
    // Finish has not run, and after 71 both are done.
    StepFrames(30);
    EXPECT_FALSE(ui->activeSelf()) << "for about a second";
    EXPECT_EQ(finished, 0);
    StepFrames(40);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_TRUE(finishPanel->activeSelf());
    ASSERT_EQ(finished, 1);
    ASSERT_TRUE(finishedPaint);
    EXPECT_EQ(finishedPaint->width(), 64);
    EXPECT_EQ(finishedOutline, rig->canvas->OutlineTexture);

    const auto saved = Engine::LoadImageFile(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
    EXPECT_EQ(saved->height, 48);
    const Engine::Color32 c = saved->At(30, 20);
    // JPEG is lossy, so even a page of one flat colour comes back slightly off; hence a tolerance
    // instead of equality.
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 40, 3);
    EXPECT_TRUE(Logs().Contains("Screenshot making ended"));
}

TEST_F(SavingADrawing, SavingWithoutQuittingKeepsThePageAndEachSaveIsANewFile) {
    maker->SavePic(false);
    // Eighty frames outlast the flash, so the second save starts from a page that is visible
    // again.
    StepFrames(80);
    maker->SavePic(false);
    StepFrames(80);
    EXPECT_TRUE(fs::exists(DataFolder() / "Screenshots/Album_01/pic3_1.jpg"));
    EXPECT_TRUE(fs::exists(DataFolder() / "Screenshots/Album_01/pic3_2.jpg"));
    EXPECT_EQ(finished, 0) << "no finish panel";
    EXPECT_FALSE(finishPanel->activeSelf());
    EXPECT_TRUE(ui->activeSelf());
}

TEST_F(SavingADrawing, TheSavedDrawingIsWhatIsOnScreenRightAfterAnUndo) {
    // A stroke's own save runs 0.1 s after the gesture; undo saves as well. Finishing in the very
    // frame after either must still store the paint as shown.
    Gesture({20, 20, 220, 255});
    // The second gesture gives the undo something to take back. Blue 220 and green 20 identify the
    // first gesture, while the undone one has these two values the other way round.
    Gesture({20, 220, 20, 255});
    rig->canvas->Undo();  // back to blue
    // The paint is already back to blue with no frame stepped, so the save that follows is asked
    // for in the same frame as the undo.
    ASSERT_EQ(rig->At(10, 10).b, 220);
    maker->SavePic(false);
    StepFrames(2);
    const auto saved = Engine::LoadImageFile(DataFolder() / "Screenshots/Album_01/pic3_1.jpg");
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->At(10, 10).b, 220, 4);
    EXPECT_NEAR(saved->At(10, 10).g, 20, 4);

    // PaintAll is used without a command, so neither the history nor a snapshot knows this yellow.
    // The file can show it only if the save reads the paint itself.
    PaintAll({240, 240, 0, 255});  // painted, its own save not yet run
    maker->SavePic(false);
    StepFrames(2);
    const auto second = Engine::LoadImageFile(DataFolder() / "Screenshots/Album_01/pic3_2.jpg");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->At(10, 10).r, 240, 4);
    EXPECT_NEAR(second->At(10, 10).b, 0, 6);
    // Undo started saves of the canvas's own, and these should be over before the fixture takes
    // the page and its data folder down.
    rig->canvas->WaitForSaves();
}

TEST_F(SavingADrawing, WithoutACanvasNoFileIsWrittenYetTheCounterMovesAndThePanelOpens) {
    // With the canvas reference dropped there is no paint to write. The number is taken all the
    // same, so 1 is used up without a file, and Finish still runs but receives an empty paint
    // texture.
    maker->CanvasController.Reset();
    maker->SavePic(true);
    StepFrames(80);
    EXPECT_FALSE(fs::exists(DataFolder() / "Screenshots/Album_01/pic3_1.jpg"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ALBAlbum_01PICpic3"), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(finishedPaint);
}

TEST_F(SavingADrawing, AFailedWriteIsLoggedAndEndsTheSaveWithoutTheFinishPanel) {
    // A plain file now holds the name the album's folder needs, so the folder cannot be made and
    // the write fails on any platform without touching permissions.
    Touch(DataFolder() / "Screenshots/Album_01");  // a file where the album's folder should be
    maker->SavePic(true);
    StepFrames(80);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(finishPanel->activeSelf());
    EXPECT_TRUE(ui->activeSelf()) << "the page stays usable";
    const auto errors = Logs().Messages(Engine::LogType::Error);
    // Exactly one error is expected, so the failure is reported once and not again by a later step
    // of the save.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Saving the drawing"), std::string::npos) << errors[0];
}

// Asking too early gives an empty path together with a log message, so a caller has to be ready
// for the empty string.
TEST_F(SavingADrawing, TheLastPathIsAnErrorBeforeAnySave) {
    EXPECT_EQ(maker->GetLastScreenshotFullpath(), "");
    EXPECT_TRUE(Logs().Contains("No screenshots has been made!"));
}

}  // namespace
