#include "framework/scenes/LoaderHooks.h"

#include "engine/core/Reset.h"
#include "framework/services/AgentObject.h"

namespace Zelq::SceneManagement {
namespace {
// A persistent host for the loader's routines until the per-frame task service sets its own.
class LoaderTaskHost final : public AgentObject<LoaderTaskHost> {};

LoaderHooks Defaults() {
    LoaderHooks h;
    h.startOnHost = [](Engine::Routine r) {
        LoaderTaskHost::CheckAgent();
        return Engine::StartRoutine(LoaderTaskHost::Instance(), std::move(r));
    };
    h.stopOnHost = [](Engine::RoutineHandle handle) { Engine::StopRoutine(handle); };
    return h;
}
}  // namespace

LoaderHooks& LoaderHooks::Get() {
    static LoaderHooks hooks = Defaults();
    static bool registered = (Engine::RegisterReset([] { hooks = Defaults(); }), true);
    (void)registered;
    return hooks;
}

}  // namespace Zelq::SceneManagement
