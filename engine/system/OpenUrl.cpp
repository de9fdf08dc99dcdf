/*
 * Checks a link against a short list of schemes and hands it to another program in a child
 * process. OpenUrl refuses the link, passes it to a test callback, or calls Spawn, which starts
 * the program and records its process id. A hook at the end of the frame later collects the
 * children that have finished, so the caller does not wait for them. The id list is shared between
 * these steps under a mutex.
 */
#include "engine/system/OpenUrl.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fmt/format.h>
#include <mutex>
#include <vector>

#include "engine/core/Ascii.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

extern char** environ;

namespace Engine::System {
namespace {
#ifdef __APPLE__
constexpr const char* DEFAULT_OPENER = "open";
#else
constexpr const char* DEFAULT_OPENER = "xdg-open";
#endif
// Kept in lower case, because IsOpenableUrl lowers the scheme before it searches here.
constexpr std::array<std::string_view, 4> ALLOWED_SCHEMES = {"http", "https", "mailto", "market"};

struct State {
    UrlOpener testOpener;
    std::string program;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

// Children are real processes, so they outlive a test reset: kept apart from State.
struct Children {
    std::mutex mutex;
    std::vector<pid_t> pids;
};
Children& Kids() {
    static Children c;
    return c;
}

// Collects finished openers without waiting, once a frame, so none is left as a zombie.
void ReapFinished() {
    auto& kids = Kids();
    std::scoped_lock lock(kids.mutex);
    std::erase_if(kids.pids, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 for a child that still runs, and its id stays. ECHILD means there is no
        // such child left to wait for, so its id is dropped instead of being asked for again.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void EnsureReaperHook() {
    // A static initializer runs once, so however many links are opened, one hook is added.
    static const bool added = (Frame::AddHook(Frame::Phase::EndOfFrame, "System.OpenUrl.Reap", ReapFinished), true);
    (void)added;
}

bool Spawn(const std::string& program, const std::string& url) {
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    // The child starts with no blocked signals and default handlers, whatever the program set.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable char pointers, so both strings are copied into locals that last through
    // the call.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // The call searches PATH for a bare program name, and returns its error number instead of
    // setting errno.
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        Log::Error(fmt::format("OpenURL: cannot start {} ({})", program, std::strerror(err)));
        return false;
    }
    EnsureReaperHook();
    auto& kids = Kids();
    std::scoped_lock lock(kids.mutex);
    kids.pids.push_back(pid);
    return true;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const auto colon = url.find(':');
    // Something must stand on both sides of the colon: "https:" has colon 5 and size 6, so it is
    // refused, as is ":x".
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return false;
    const std::string scheme = Ascii::ToLower(url.substr(0, colon));
    if (std::find(ALLOWED_SCHEMES.begin(), ALLOWED_SCHEMES.end(), scheme) == ALLOWED_SCHEMES.end()) return false;
    // Spaces and control characters have no place in a link and only confuse the handler.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(fmt::format("OpenURL: refused \"{}\" (only http, https, mailto and market links open)", url));
        return false;
    }
    auto& s = S();
    const std::string link(url);
    if (s.testOpener) return s.testOpener(link);
    return Spawn(s.program.empty() ? DEFAULT_OPENER : s.program, link);
}

void SetUrlOpenerForTests(UrlOpener opener) { S().testOpener = std::move(opener); }
void SetOpenerProgramForTests(std::string program) { S().program = std::move(program); }

int RunningOpenerCount() {
    auto& kids = Kids();
    std::scoped_lock lock(kids.mutex);
    return static_cast<int>(kids.pids.size());
}

}  // namespace Engine::System
