/*
 * Holds the process-wide facts about the program and its folders in one State, which the getters
 * read and the setters change without a lock. The Notify functions pass pause, focus and quit
 * events to the live components through Lifecycle::ForEachLive, and a component that throws a
 * std::exception does not keep the event from the others. Quit just raises a flag, which stays up
 * until ClearQuitRequest or a reset lowers it.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <thread>

#include "engine/core/Reset.h"
#include "engine/core/detail/Internals.h"

namespace Engine::Application {
namespace {
struct State {
    std::filesystem::path data, cache;
    RuntimePlatform platform = RuntimePlatform::Android;
    bool development = false;
    std::string identifier = "com.zelq.colouringbook";
    std::string version = "1.0.0";
    std::string productName = "Zelq Colouring Book";
    bool quit = false;
    bool focused = true;
    // The thread that first reaches S() counts as the main thread until MarkMainThread names
    // another.
    std::thread::id mainThread = std::this_thread::get_id();
};
State& S() {
    static State s;
    return s;
}

std::filesystem::path XdgFolder(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    std::filesystem::path base;
    // A variable set to an empty string counts as unset. With XDG_CACHE_HOME unset and
    // HOME=/home/u the result is /home/u/.cache/zelq; without HOME it is relative to the working
    // directory.
    if (v && *v) {
        base = v;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / fallback;
    }
    return base / "zelq";
}
}  // namespace

const std::filesystem::path& persistentDataPath() { return S().data; }
const std::filesystem::path& temporaryCachePath() { return S().cache; }
void SetFolders(std::filesystem::path data, std::filesystem::path cache) {
    // Errors end in ec and are dropped, so the paths are stored even if a folder could not be
    // created.
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    std::filesystem::create_directories(cache, ec);
    S().data = std::move(data);
    S().cache = std::move(cache);
}
std::filesystem::path DefaultDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path DefaultCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

RuntimePlatform platform() { return S().platform; }
void SetPlatform(RuntimePlatform p) { S().platform = p; }
bool isEditor() { return false; }
bool isMobilePlatform() { return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer; }
bool isDevelopmentBuild() { return S().development; }
void SetDevelopmentBuild(bool d) { S().development = d; }
const std::string& identifier() { return S().identifier; }
const std::string& version() { return S().version; }
const std::string& productName() { return S().productName; }
void SetVersion(std::string v) { S().version = std::move(v); }

void Quit() { S().quit = true; }
bool IsQuitRequested() { return S().quit; }
void ClearQuitRequest() { S().quit = false; }

bool IsMainThread() { return std::this_thread::get_id() == S().mainThread; }
void MarkMainThread() { S().mainThread = std::this_thread::get_id(); }

void NotifyPause(bool paused) {
    Lifecycle::ForEachLive([paused](Component* c) {
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    });
}
void NotifyFocus(bool focused) {
    // Stored before the calls, so a component that asks isFocused in its callback gets the new
    // value.
    S().focused = focused;
    Lifecycle::ForEachLive([focused](Component* c) {
        try {
            c->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    });
}
void NotifyQuit() {
    Lifecycle::ForEachLive([](Component* c) {
        try {
            c->OnApplicationQuit();
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    });
}
bool isFocused() { return S().focused; }

void ResetApplicationState() {
    // A fresh State takes the calling thread as main and has empty folders, so these three are
    // carried over; the other fields return to their defaults.
    auto main = S().mainThread;
    auto data = S().data, cache = S().cache;
    S() = State{};
    S().mainThread = main;
    S().data = data;
    S().cache = cache;
}

}  // namespace Engine::Application
