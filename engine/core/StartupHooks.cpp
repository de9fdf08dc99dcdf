/*
 * Keeps the hooks of both moments in one list in the order they were added, and Run and Names pick
 * out those that match.
 */
#include "engine/core/StartupHooks.h"

#include "engine/core/Log.h"
#include "engine/core/detail/Internals.h"

namespace Engine::StartupHooks {
namespace {
struct Hook {
    When when;
    std::string name;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> v;
    return v;
}
}  // namespace

void Add(When when, std::string name, std::function<void()> hook) { Hooks().push_back({when, std::move(name), std::move(hook)}); }

// Hooks stay listed after they run, so a second Run for the same moment calls them again.
void Run(When when) {
    auto hooks = Hooks();  // a hook may register another; it runs next time
    for (auto& h : hooks) {
        if (h.when != when) continue;
        // Logged before the call, so the log shows which hook was running.
        Log::Message("Start-up hook: " + h.name);
        try {
            h.fn();
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    }
}

std::vector<std::string> Names(When when) {
    std::vector<std::string> out;
    for (auto& h : Hooks())
        if (h.when == when) out.push_back(h.name);
    return out;
}

void Clear() { Hooks().clear(); }
}  // namespace Engine::StartupHooks
