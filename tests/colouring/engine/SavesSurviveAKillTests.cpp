// A child process saves a drawing and the preferences in a loop and is killed with SIGKILL at a
// random moment, a hundred times over the same folder. After each kill every file must still read
// whole, the last save the child reported finished must be there, and the next start must clear
// what the killed write left behind.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "colouring/engine/canvas/PageSaver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/image/ImageFile.h"
#include "engine/system/DurableFile.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using Chromix::Canvas::PageSaver;

constexpr int KILLS = 100;
constexpr const char* SAVES_KEY = "saves";

// Save i paints the whole page one grey, seven levels from the one before.
uint8_t Level(int save) { return static_cast<uint8_t>(20 + (save * 7) % 200); }
bool IsLevelOf(uint8_t grey, int save) { return save >= 0 && std::abs(int{grey} - int{Level(save)}) <= 2; }

class SavesSurviveAKill : public ZelqTest::EngineTest {
protected:
    PageSaver::Paths Paths() const {
        return {DataFolder() / "pages" / "Cat.jpg", DataFolder() / "pages" / "Cat_icon.jpg", 64, 64};
    }
    // The child: save after save until it is killed; each finished pair is reported on `out`.
    [[noreturn]] void SaveForEver(int out) const {
        Engine::Raster::JpegEncoder encoder;
        Engine::Image icon;
        const std::string note(4096, 'n');  // preferences of a realistic size
        for (int save = Engine::PlayerPrefs::GetInt(SAVES_KEY, -1) + 1;; ++save) {
            const uint8_t g = Level(save);
            Engine::Image page(384, 256, {g, g, g, 255});
            if (!PageSaver::Write(encoder, page, Paths(), icon).empty()) ::_exit(3);
            Engine::PlayerPrefs::SetInt(SAVES_KEY, save);
            Engine::PlayerPrefs::SetString("note", note);
            if (!Engine::PlayerPrefs::Save()) ::_exit(4);
            if (::write(out, &save, sizeof save) != sizeof save) ::_exit(5);
        }
    }
    // What a start does: temporaries of killed writes go, the preferences load.
    void Start() {
        Engine::EngineOptions o;
        o.dataFolder = DataFolder();
        o.cacheFolder = CacheFolder();
        Engine::Initialize(o);
    }
};

TEST_F(SavesSurviveAKill, EveryFileReadsWholeAndTheLastFinishedSaveIsKept) {
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> waitMicroseconds(0, 30000);
    int last = -1;  // the newest save known finished: reported by a child, or found at a start
    int killedInsideAWrite = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForEver(pipe[1]);
        }
        ::close(pipe[1]);
        // The first save of each child is let through (so a slow machine still makes progress);
        // the kill lands at a random moment of the saves after it.
        pollfd first{pipe[0], POLLIN, 0};
        const bool saving = ::poll(&first, 1, 30000) == 1;
        if (saving) std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(saving) << "kill " << kill << ": the child finished no save in 30 s";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
        for (int reported = 0; ::read(pipe[0], &reported, sizeof reported) == sizeof reported;) last = reported;
        ::close(pipe[0]);

        // Every file reads whole; only a write's own temporary file may be cut short.
        bool leftover = false;
        for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file()) continue;
            if (Engine::System::IsDurableTemporaryName(name)) {
                leftover = true;
            } else if (entry.path().extension() == ".jpg") {
                EXPECT_TRUE(Engine::LoadImageFile(entry.path())) << "kill " << kill << ": " << name;
            }
        }
        killedInsideAWrite += leftover;

        Start();
        EXPECT_FALSE(Logs().Contains("damaged")) << "kill " << kill << ": the preference store did not parse";
        // The store holds the last finished save, or the next one when the child was killed
        // between writing it and reporting it.
        const int stored = Engine::PlayerPrefs::GetInt(SAVES_KEY, -1);
        EXPECT_TRUE(stored == last || stored == last + 1) << "kill " << kill << ": stored " << stored << ", finished " << last;
        if (stored >= 0) {
            // The page is written before the store: it holds the stored save or the one after.
            auto page = Engine::LoadImageFile(Paths().file);
            ASSERT_TRUE(page) << "kill " << kill;
            const uint8_t grey = page->At(page->width / 2, page->height / 2).r;
            EXPECT_TRUE(IsLevelOf(grey, stored) || IsLevelOf(grey, stored + 1))
                << "kill " << kill << ": the page holds grey " << int{grey} << ", the store save " << stored;
        }
        last = std::max(last, stored);
        for (const auto& entry : fs::recursive_directory_iterator(DataFolder()))
            EXPECT_FALSE(Engine::System::IsDurableTemporaryName(entry.path().filename().string()))
                << "kill " << kill << ": left after the start: " << entry.path();
        if (HasFailure()) break;
    }
    EXPECT_GT(killedInsideAWrite, 0) << "no kill landed inside a write, so nothing was proven";
    std::printf("%d kills, %d inside a write, %d saves finished\n", KILLS, killedInsideAWrite, last + 1);
}

}  // namespace
