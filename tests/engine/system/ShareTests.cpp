// The share stand-in: a shared picture is copied whole into the pictures folder under a name of its
// own, and every request is recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/ImageFile.h"
#include "engine/system/Share.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;

class Share : public ZelqTest::EngineTest {
protected:
    fs::path Picture(const std::string& name) {
        const fs::path path = DataFolder() / name;
        // EXPECT is used because ASSERT returns without a value, which a function returning a path
        // does not allow.
        EXPECT_TRUE(Engine::SaveImageFile(path, Engine::Image(40, 30, {250, 100, 20, 255}), 95));
        return path;
    }
    // Reads in binary mode, so comparing two results compares the files byte for byte.
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Share, APictureIsCopiedWholeUnderAFreshNameEveryTime) {
    const fs::path drawing = Picture("pic3_1.jpg");
    const fs::path first = Engine::System::SharePicture("file://" + drawing.string(), "Look!", "image/jpeg");
    const fs::path second = Engine::System::SharePicture("content://" + drawing.string(), "Look!", "image/png");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a share never replaces an earlier one";
    EXPECT_EQ(first.parent_path(), Engine::System::PicturesFolder());
    EXPECT_EQ(first.extension(), ".jpg");
    EXPECT_EQ(second.extension(), ".jpg") << "the picture's own kind names the copy";
    EXPECT_EQ(Bytes(first), Bytes(drawing));
    EXPECT_EQ(Bytes(second), Bytes(drawing));
    // Nothing half-written is left beside the copies.
    int files = 0;
    // A leftover temporary would either fail the prefix check or raise the count above two.
    // Comparing rfind at position 0 with 0 is a starts-with test.
    for (const auto& entry : fs::directory_iterator(Engine::System::PicturesFolder())) {
        ++files;
        EXPECT_EQ(entry.path().filename().string().rfind("Zelq drawing ", 0), 0u) << entry.path();
    }
    EXPECT_EQ(files, 2);

    // Requests are kept in call order, one per call, so index 0 is the JPEG share.
    const auto requests = Engine::System::ShareRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["url"], "file://" + drawing.string());
    EXPECT_EQ(requests[0]["caption"], "Look!");
    EXPECT_EQ(requests[0]["mime"], "image/jpeg");
    EXPECT_EQ(requests[0]["saved"], first.string());
}

TEST_F(Share, ANameAlreadyTakenByTheUserIsLeftAlone) {
    fs::create_directories(Engine::System::PicturesFolder());
    // Takes the first number in advance, so the share has to move on to 2 instead of overwriting.
    const fs::path mine = Engine::System::PicturesFolder() / "Zelq drawing 1.png";
    std::ofstream(mine) << "the user's own";
    const fs::path copy = Engine::System::SharePicture("file://" + Picture("shot.png").string(), "", "image/png");
    EXPECT_EQ(Bytes(mine), "the user's own");
    EXPECT_EQ(copy.filename(), "Zelq drawing 2.png");
}

// A refusal returns an empty path, is logged as an error and still enters the request list with an
// empty "saved" value.
TEST_F(Share, OnlyPicturesNamedByAnAbsoluteFileAddressAreShared) {
    const fs::path drawing = Picture("pic1_1.jpg");
    std::ofstream(DataFolder() / "notes.txt") << "not a picture";
    // In order: a web address, a relative path, a path without a scheme, a missing file, a file
    // that is no picture, and a folder.
    const std::string refused[] = {
        "https://example.com/pic.jpg",
        "file://relative/pic1_1.jpg",
        "pic1_1.jpg",
        "file://" + (DataFolder() / "missing.jpg").string(),
        "file://" + (DataFolder() / "notes.txt").string(),
        "file://" + DataFolder().string(),  // a folder
    };
    for (const auto& url : refused) EXPECT_TRUE(Engine::System::SharePicture(url, "", "image/jpeg").empty()) << url;
    // The pictures folder may be absent or present but empty; both mean that nothing was copied.
    EXPECT_FALSE(fs::exists(Engine::System::PicturesFolder()) && !fs::is_empty(Engine::System::PicturesFolder()));
    const auto requests = Engine::System::ShareRequests();
    // The list was fetched before the final share below, so it holds just the refused requests.
    ASSERT_EQ(requests.size(), std::size(refused)) << "refused requests are recorded too";
    EXPECT_EQ(requests[0]["saved"], "");
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), static_cast<int>(std::size(refused)));
    // The earlier refusals leave no state that blocks a proper request.
    EXPECT_FALSE(Engine::System::SharePicture("file://" + drawing.string(), "", "image/jpeg").empty());
}

// Looks up the folder three times with stronger settings each time: the default under HOME, the
// user-dirs.dirs file, then the XDG_PICTURES_DIR variable. The answers differ between calls, so a
// result must not be cached.
TEST(SharePicturesFolder, FollowsTheUsersFolderSettings) {
    ZelqTest::TempFolder home;
    struct Saved {
        const char* key;
        // Separates a variable that was unset from one that was empty, so each is put back as it
        // was.
        bool had;
        std::string value;
    };
    std::vector<Saved> saved;
    for (const char* key : {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) {
        const char* v = std::getenv(key);
        // The value is copied into a string, because the setenv calls below may invalidate the
        // pointer from getenv.
        saved.push_back({key, v != nullptr, v ? v : ""});
    }
    // An empty path takes away the test override, so the lookup follows the environment.
    Engine::System::SetPicturesFolderForTests({});
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_PICTURES_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Engine::System::PicturesFolder(), home.path() / "Pictures");
    fs::create_directories(home.path() / ".config");
    // The comment and the desktop entry have to be passed over, and $HOME inside the quotes has to
    // be replaced by the home folder.
    std::ofstream(home.path() / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Engine::System::PicturesFolder(), home.path() / "Bilder");
    ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    // The variable wins although the file still names Bilder, and the folder it names is returned
    // as given.
    EXPECT_EQ(Engine::System::PicturesFolder(), "/srv/pictures");
    // EXPECT does not leave the test, so the variables are restored even after a failed check
    // above.
    for (const Saved& s : saved) {
        if (s.had) ::setenv(s.key, s.value.c_str(), 1);
        else ::unsetenv(s.key);
    }
}

}  // namespace
