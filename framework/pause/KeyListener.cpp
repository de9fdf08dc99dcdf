#include "framework/pause/KeyListener.h"

#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct State {
    std::vector<Engine::KeyCode> keys_to_check{Engine::KeyCode::Escape};
    SafeEvent<KeyListener::KeyAction> on_key_pressed;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

void Enable(bool on) {
    if (on) KeyListener::CheckAgent();
    if (auto* k = KeyListener::Instance()) k->SetEnabled(on);
}
}  // namespace

EventPort<KeyListener::KeyAction> KeyListener::OnKeyPressed() {
    return {[](const KeyAction& l) {
                S().on_key_pressed += l;
                Enable(true);
            },
            [](const KeyAction& l) {
                S().on_key_pressed -= l;
                if (!S().on_key_pressed) Enable(false);
            }};
}

void KeyListener::AddKey(Engine::KeyCode key, const KeyAction& on_pressed) {
    State& s = S();
    bool watched = false;
    for (auto k : s.keys_to_check) watched |= k == key;
    if (!watched) s.keys_to_check.push_back(key);
    if (on_pressed) s.on_key_pressed += on_pressed;
    // Enabled whenever a key and a listener exist, also when the list already held keys: a
    // listener given here would otherwise wait for someone else's subscription.
    if (s.on_key_pressed) Enable(true);
}

void KeyListener::RemoveKey(Engine::KeyCode key) {
    State& s = S();
    std::erase(s.keys_to_check, key);
    if (s.keys_to_check.empty()) Enable(false);
}

const std::vector<Engine::KeyCode>& KeyListener::WatchedKeys() { return S().keys_to_check; }

void KeyListener::Awake() {
    if (!AgentAwake()) return;
    if (!S().on_key_pressed) SetEnabled(false);
}

void KeyListener::Update() {
    if (IsLoadingLevel && IsLoadingLevel()) return;
    // A copy: a listener may add or remove keys while it is told.
    const std::vector<Engine::KeyCode> keys = S().keys_to_check;
    for (auto key : keys)
        if (Engine::Input::GetKeyDown(key)) S().on_key_pressed.Invoke(key);
}

}  // namespace Zelq
