#pragma once
// Opening a link with the system's handler (the browser, the mail program, the store). The opener
// program is started directly with the link as its one argument, never through a shell, and only
// for the schemes the application uses; anything else is logged and refused.
#include <functional>
#include <string>
#include <string_view>

namespace Engine::System {
// True when `url` has an allowed scheme (http, https, mailto, market; any case) and no control
// characters or spaces.
[[nodiscard]] bool IsOpenableUrl(std::string_view url);

// Starts the system's opener for `url` and returns at once; false (and a log line) when the URL is
// refused or the opener cannot be started. The opener process is reaped from the frame loop.
bool OpenUrl(std::string_view url);

// Tests: a stand-in that receives every accepted URL instead of starting a program; its result is
// OpenUrl's result. nullptr restores the real opener. Reset between tests.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpenerForTests(UrlOpener opener);

// Tests: the program started for a URL ("xdg-open" by default), to prove the spawning path with
// a harmless program; empty restores the default. Reset between tests.
void SetOpenerProgramForTests(std::string program);
// Opener processes started and not yet reaped.
[[nodiscard]] int RunningOpenerCount();
}  // namespace Engine::System
