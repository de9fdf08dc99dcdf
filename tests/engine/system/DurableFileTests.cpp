/*
 * Tests writing a file through a temporary sibling, and the start-up sweep that removes
 * temporaries whose writer has died. The temporary's name links the two halves: it carries the
 * writer's process id, so a name with an ended process's id is swept while one with this process's
 * id stays. The helpers use plain streams and directory walks, so files are set up and inspected
 * without the writer under test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/system/DurableFile.h"
#include "support/EngineTest.h"

namespace {
using namespace Engine::System;
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Makes the parent folders first, because an output stream creates a file but not its folder.
void Touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
int FilesIn(const fs::path& folder) {
    int n = 0;
    for (auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file();
    return n;
}
// The id of a process that has ended (reaped, so nothing runs under it until the id is reused).
long EndedPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers inherited from the parent, so the child
    // cannot print test output a second time.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class DurableFile : public ZelqTest::EngineTest {};

TEST_F(DurableFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path file = DataFolder() / "pages" / "Cat.jpg";
    // An empty string means success; otherwise the returned text is the reason.
    ASSERT_EQ(WriteFileDurably(file, std::string_view("first")), "");
    ASSERT_EQ(WriteFileDurably(file, std::string_view("second, longer")), "");
    EXPECT_EQ(Read(file), "second, longer");
    // A count of one shows both that the second write replaced the first and that its temporary is
    // gone.
    EXPECT_EQ(FilesIn(DataFolder() / "pages"), 1);
    ASSERT_EQ(WriteFileDurably(file, std::string_view("")), "");
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(DurableFile, AFailedWriteSaysWhyKeepsTheOldFileAndLeavesNoTemporary) {
    // A regular file stands where the parent folder is needed, so the failure comes before the
    // target can be written.
    Touch(DataFolder() / "blocker", "a file where a folder should be");
    std::string why = WriteFileDurably(DataFolder() / "blocker" / "Cat.jpg", std::string_view("x"));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;

    const fs::path target = DataFolder() / "Prefs.json";
    // Here the parent folder is usable and the replacing step fails instead, hence the different
    // message and the search for a leftover temporary below.
    fs::create_directories(target / "inside");  // a folder cannot be replaced by a file
    why = WriteFileDurably(target, std::string_view("{}"));
    EXPECT_NE(why.find("cannot replace " + target.string()), std::string::npos) << why;
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    for (auto& e : fs::directory_iterator(DataFolder()))
        EXPECT_FALSE(IsDurableTemporaryName(e.path().filename().string())) << e.path();
}

// An accepted name is a non-empty base, ".tmp-", a decimal process id, "-" and a count, with
// nothing after it. "Cat.jpg.tmp-1234-0" yields 1234, while "Cat.jpg.tmp-12-" lacks the count and
// ".tmp-1-1" lacks the base.
TEST(DurableFileNames, TemporaryNamesCarryTheWriterAndACount) {
    struct Case {
        const char* name;
        bool temporary;
        long pid;
    };
    const Case cases[] = {
        {"Cat.jpg.tmp-1234-0", true, 1234}, {"Prefs.json.tmp-7-12", true, 7}, {"Cat.jpg", false, 0},
        {"Cat.jpg.tmp", false, 0},          {"Cat.jpg.tmp-12", false, 0},     {"Cat.jpg.tmp-12-", false, 0},
        {"Cat.jpg.tmp-x-1", false, 0},      {".tmp-1-1", false, 0},           {"Cat.tmp-1-1.jpg", false, 0},
    };
    for (const auto& c : cases) {
        long pid = 0;
        EXPECT_EQ(IsDurableTemporaryName(c.name, &pid), c.temporary) << c.name;
        // The id is compared for accepted names alone; what a refused name leaves in it is not
        // part of the contract tested here.
        if (c.temporary) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

TEST_F(DurableFile, StartUpRemovesWhatAKilledWriteLeftAndNothingElse) {
    const long dead = EndedPid();
    const std::string mine = std::to_string(::getpid());
    // Lies two folders down, so the sweep has to walk the data folder recursively.
    const fs::path stale = DataFolder() / "albums" / "cats" / ("Cat.jpg.tmp-" + std::to_string(dead) + "-3");
    const fs::path staleCache = CacheFolder() / ("0a1b.bundle.tmp-" + std::to_string(dead) + "-0");
    const fs::path running = DataFolder() / ("Prefs.json.tmp-" + mine + "-9");  // a write in progress
    // "notes.tmp" looks temporary but has no process id and count, so it counts as the user's
    // file.
    const fs::path keep[] = {DataFolder() / "albums" / "cats" / "Cat.jpg", DataFolder() / "notes.tmp", running};
    Touch(stale);
    Touch(staleCache);
    for (const auto& k : keep) Touch(k);

    Engine::EngineOptions o;
    o.dataFolder = DataFolder();
    o.cacheFolder = CacheFolder();
    o.loadPreferences = false;
    // The sweep runs inside Initialize, so its result can be checked straight afterwards.
    Engine::Initialize(o);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleCache));
    for (const auto& k : keep) EXPECT_TRUE(fs::exists(k)) << k;
    // The two are the stale file in the data folder and the one in the cache folder.
    EXPECT_TRUE(Logs().Contains("Files: removed 2 unfinished temporary files"));
}

}  // namespace
