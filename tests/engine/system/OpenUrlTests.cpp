#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/OpenUrl.h"
#include "support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class OpenUrlTest : public ZelqTest::EngineTest {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda holds a pointer to this fixture, so it must not stay installed longer than
        // the fixture lives; the reset in TearDown removes it.
        System::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
};
}  // namespace

// The whole scheme must match, whatever its case: "HTTPS:" passes and "httpsx:" does not.
// Something must follow the scheme, so "https:" alone is refused, and so is a link holding a space
// or a line break.
TEST_F(OpenUrlTest, OpensOnlyAllowedSchemes) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/path?q=1&r=2", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:parent@example.org?subject=Hi", true},
        {"market://details?id=com.example.app", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"intent://scan/#Intent;end", false},
        {"/usr/bin/calculator", false},
        {"--help", false},
        {"example.org", false},
        {"https:", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond line", false},
        {"httpsx://example.org", false},
    };
    for (const auto& [url, allowed] : cases) {
        // Links and log are emptied for each case, so an earlier refusal cannot satisfy a later
        // check.
        opened.clear();
        Logs().Clear();
        EXPECT_EQ(System::OpenUrl(url), allowed) << url;
        if (allowed) {
            EXPECT_EQ(opened, std::vector<std::string>{url}) << "the stand-in gets the exact link";
        } else {
            EXPECT_TRUE(opened.empty()) << url;
            EXPECT_TRUE(Logs().Contains("OpenURL: refused")) << url;
        }
    }
}

TEST_F(OpenUrlTest, StandInResultIsTheAnswerAndResetRestoresTheRealOpener) {
    System::SetUrlOpenerForTests([](const std::string&) { return false; });
    EXPECT_FALSE(System::OpenUrl("https://example.org"));
    // After a reset no stand-in is installed: the real opener (a harmless program here) runs.
    TearDown();
    // The test framework calls TearDown once more at the end, so the engine has to be set up again
    // here.
    EngineTest::SetUp();  // NOLINT(bugprone-parent-virtual-call): the plain fixture, without this test's stand-in
    opened.clear();
    System::SetOpenerProgramForTests("true");
    EXPECT_TRUE(System::OpenUrl("https://example.org"));
    EXPECT_TRUE(opened.empty());
    // The child ends in its own time, so the test polls over many frames instead of expecting the
    // count to drop at once.
    EXPECT_TRUE(StepUntil([] { return System::RunningOpenerCount() == 0; }, 100000, 0.0f));
}

// The real path: a stand-in opener program writes its arguments to a file. The link arrives as one
// untouched argument, shell characters and all, and the finished process is reaped by the frames.
TEST_F(OpenUrlTest, StartsTheOpenerDirectlyWithTheLinkAsOneArgument) {
    System::SetUrlOpenerForTests(nullptr);
    const fs::path out = DataFolder() / "args.txt";
    const fs::path marker = DataFolder() / "pwned";
    const fs::path script = DataFolder() / "opener.sh";
    fs::create_directories(DataFolder());
    {
        std::ofstream s(script);
        // The script prints its argument count and first argument into a ".part" file and then
        // renames it. The wait below therefore cannot see args.txt half-written.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \"" << out.string() << ".part\" \""
          << out.string() << "\"\n";
    }
    // The script is started as a program itself, so it needs the execute permission.
    fs::permissions(script, fs::perms::owner_all);
    System::SetOpenerProgramForTests(script.string());

    // Each shell form in the link would create the marker file if a shell interpreted it. There
    // are no spaces in these pieces, since a space would have the link refused before the opener
    // starts.
    const std::string url =
        "https://example.org/?a=1&b=$(id>" + marker.string() + ");`id>" + marker.string() + "`|id>" + marker.string() + "'\"";
    ASSERT_TRUE(System::OpenUrl(url));
    // No frame has run since the start, so the child is still counted even if it has already
    // ended.
    EXPECT_GE(System::RunningOpenerCount(), 1);
    // Waits for two separate events: the script's rename and the collection of the ended process.
    ASSERT_TRUE(StepUntil([&] { return fs::exists(out) && System::RunningOpenerCount() == 0; }, 1000000, 0.0f));

    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(marker)) << "no shell ever saw the link";
}

TEST_F(OpenUrlTest, MissingOpenerProgramIsAFailure) {
    System::SetUrlOpenerForTests(nullptr);
    System::SetOpenerProgramForTests("zelq-no-such-opener-program");
    // The failed start is known inside the call, so OpenUrl itself returns false and no child is
    // left to count.
    EXPECT_FALSE(System::OpenUrl("https://example.org"));
    EXPECT_TRUE(Logs().Contains("OpenURL: cannot start zelq-no-such-opener-program"));
    EXPECT_EQ(System::RunningOpenerCount(), 0);
}
