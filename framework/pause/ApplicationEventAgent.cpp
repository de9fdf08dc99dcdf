/*
 * Relays three host callbacks to listener lists that live in class-wide state rather than in the
 * agent object. Adding a listener first calls CheckAgent, so that there is an agent to receive the
 * callbacks; removing one only touches the list.
 */
#include "framework/pause/ApplicationEventAgent.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct State {
    SafeEvent<Engine::Delegate<bool>> applicationPause;
    SafeEvent<Engine::Delegate<bool>> applicationFocus;
    SafeEvent<Engine::Action> applicationQuit;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

EventPort<Engine::Delegate<bool>> ApplicationEventAgent::OnPause() {
    return {[](const Engine::Delegate<bool>& l) {
                CheckAgent();
                S().applicationPause += l;
            },
            [](const Engine::Delegate<bool>& l) { S().applicationPause -= l; }};
}

EventPort<Engine::Delegate<bool>> ApplicationEventAgent::OnFocus() {
    return {[](const Engine::Delegate<bool>& l) {
                CheckAgent();
                S().applicationFocus += l;
            },
            [](const Engine::Delegate<bool>& l) { S().applicationFocus -= l; }};
}

EventPort<Engine::Action> ApplicationEventAgent::OnQuit() {
    return {[](const Engine::Action& l) {
                CheckAgent();
                S().applicationQuit += l;
            },
            [](const Engine::Action& l) { S().applicationQuit -= l; }};
}

void ApplicationEventAgent::OnApplicationPause(bool paused) { S().applicationPause.Invoke(paused); }
void ApplicationEventAgent::OnApplicationFocus(bool focused) { S().applicationFocus.Invoke(focused); }

void ApplicationEventAgent::OnApplicationQuit() {
    // Listeners run before the save, so preferences they write while quitting are included in it.
    S().applicationQuit.Invoke();
    Engine::PlayerPrefs::Save();
}

}  // namespace Zelq
