/*
 * Writes pictures to a temporary folder with SaveImageFile, reads them back with LoadImageFile and
 * compares the two. The fixture owns the folder, and its listing shows whether a save left more
 * behind than the picture itself. Failing calls are judged both by what they return and by the
 * message they put in the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/ImageFile.h"
#include "support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class ImageFileTest : public ZelqTest::EngineTest {
protected:
    ZelqTest::TempFolder folder;

    // Width and height differ so that swapping them shows, and the one pixel with alpha 128 makes
    // a lost alpha channel show in the PNG comparison.
    static Image Sample() {
        Image img(5, 4, {200, 100, 50, 255});
        img.At(0, 0) = {0, 0, 0, 128};
        return img;
    }
    [[nodiscard]] std::vector<fs::path> Entries() const {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(folder.path())) v.push_back(e.path().filename());
        return v;
    }
};
}  // namespace

TEST_F(ImageFileTest, SavesByExtensionAndLoadsByContent) {
    const Image img = Sample();
    for (const char* name : {"a.png", "b.PNG", "c.jpg", "d.JPEG"}) {
        const fs::path p = folder.path() / name;
        ASSERT_TRUE(SaveImageFile(p, img, 90)) << name;
        std::ifstream in(p, std::ios::binary);
        const int first = in.get();
        // Each base name is one letter, so index 2 is the first letter of the extension: "b.PNG"
        // gives 'P'. PNG data starts with 0x89 and JPEG data with 0xFF.
        const bool png = name[2] == 'p' || name[2] == 'P';
        EXPECT_EQ(first, png ? 0x89 : 0xFF) << name;
        const auto loaded = LoadImageFile(p);
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(loaded->width, 5);
        EXPECT_EQ(loaded->height, 4);
        // JPEG is lossy, so for it only the size is compared.
        if (png) {
            EXPECT_TRUE(loaded->pixels == img.pixels) << name;
        }
    }
    // Only the pictures are left: no temporary files.
    EXPECT_EQ(Entries().size(), 4u);
}

TEST_F(ImageFileTest, ReplacesAnExistingPictureWhole) {
    const fs::path p = folder.path() / "drawing.png";
    ASSERT_TRUE(SaveImageFile(p, Image(50, 50, {1, 2, 3, 255}), 90));
    ASSERT_TRUE(SaveImageFile(p, Image(2, 3, {9, 8, 7, 255}), 90));
    const auto loaded = LoadImageFile(p);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 2);
    // (1, 2) is the last pixel of a picture 2 wide and 3 high.
    EXPECT_EQ(loaded->At(1, 2), (Color32{9, 8, 7, 255}));
}

TEST_F(ImageFileTest, FailedSaveLeavesTheOldFileAndNoLitter) {
    const fs::path p = folder.path() / "drawing.png";
    ASSERT_TRUE(SaveImageFile(p, Sample(), 90));
    const auto before = fs::file_size(p);

    EXPECT_FALSE(SaveImageFile(p, Image{}, 90));
    EXPECT_TRUE(Logs().Contains("encoding failed"));
    EXPECT_FALSE(SaveImageFile(folder.path() / "drawing.gif", Sample(), 90));
    EXPECT_TRUE(Logs().Contains("unknown extension"));
    // A folder sits where the picture should go: the rename fails.
    fs::create_directories(folder.path() / "taken.png" / "inside");
    EXPECT_FALSE(SaveImageFile(folder.path() / "taken.png", Sample(), 90));
    EXPECT_TRUE(Logs().Contains("cannot replace"));

    EXPECT_EQ(fs::file_size(p), before);
    EXPECT_TRUE(LoadImageFile(p));
    // The listing does not descend into folders, so "inside" is not counted.
    EXPECT_EQ(Entries().size(), 2u) << "drawing.png and the taken.png folder only";
}

TEST_F(ImageFileTest, MissingOrDamagedFilesLoadAsEmpty) {
    EXPECT_FALSE(LoadImageFile(folder.path() / "none.png"));
    EXPECT_TRUE(Logs().Contains("cannot open"));
    const fs::path bad = folder.path() / "bad.png";
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before it is loaded. They begin with a full PNG signature; only what follows is
    // damaged.
    std::ofstream(bad, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    Logs().Clear();
    EXPECT_FALSE(LoadImageFile(bad));
    EXPECT_TRUE(Logs().Contains("is not a readable picture"));
}
