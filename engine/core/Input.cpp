/*
 * Turns a first-in, first-out queue of raw events into one frame's snapshot of touches, keys,
 * buttons, wheel and text. The Queue calls only append; Process clears the last frame's edges and
 * applies events until one would change the same pointer, key or button twice, leaving that one
 * and those behind it for the next call. The getters read this snapshot, so touches and keys hold
 * still between two calls of Process. Screen keeps its values in the same State, reached through
 * S().
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include "engine/core/Reset.h"

namespace Engine {
namespace {
struct RawEvent {
    enum Kind { Down, Move, Up, Key, Text, Button, Wheel } kind;
    int id = 0;
    Vector2 pos{};
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string text;
    float amount = 0;  // wheel notches
};
constexpr float WHEEL_AXIS_PER_NOTCH = 0.1f;
struct State {
    std::deque<RawEvent> queue;
    std::vector<Touch> touches;
    // Indexed by the KeyCode value, so Count must stay the last enumerator. keys holds what is
    // down now; keysDown and keysUp hold only this frame's changes.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{}, keysDown{}, keysUp{};
    std::string text;
    Vector2 mouse{};
    std::array<bool, 3> buttons{}, buttonsDown{}, buttonsUp{};  // [0] unused: the left button is pointer 0
    float wheel = 0;
    bool multiTouch = true;
    int width = 1280, height = 720;
    float dpi = 96;
    int sleepTimeout = Screen::SYSTEM_SETTING;
    bool hadEvents = false;
};
State& S() {
    // The reset keeps the window size, which the backend reports, and puts the rest back to
    // defaults, queued events and held keys included.
    static ClassWide<State> s([](auto& s) {
        int w = s.width, h = s.height;
        s = State{};
        s.width = w;
        s.height = h;
    });
    return *s;
}
Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

namespace Input {
void QueuePointerDown(int id, Vector2 p) { S().queue.push_back({RawEvent::Down, id, p}); }
void QueuePointerMove(int id, Vector2 p) { S().queue.push_back({RawEvent::Move, id, p}); }
void QueuePointerUp(int id, Vector2 p) { S().queue.push_back({RawEvent::Up, id, p}); }
void QueueMouseButton(int button, bool down, Vector2 p) {
    // Dropping other numbers here lets Process index the three-element button arrays without a
    // check.
    if (button != 1 && button != 2) return;
    RawEvent e{RawEvent::Button, button, p};
    e.down = down;
    S().queue.push_back(e);
}
void QueueMouseWheel(float notches) {
    RawEvent e{RawEvent::Wheel};
    e.amount = notches;
    S().queue.push_back(e);
}
void QueueKey(KeyCode key, bool down) {
    RawEvent e{RawEvent::Key};
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}
void QueueText(std::string text) {
    RawEvent e{RawEvent::Text};
    e.text = std::move(text);
    S().queue.push_back(e);
}

// Must run once a frame: a second call would wipe the down and up edges before game code has read
// them.
void Process() {
    auto& s = S();
    // Touches that ended last frame go away; the others become stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == PointerPhase::Ended || t.phase == PointerPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = PointerPhase::Stationary;
        t.deltaPosition = {};
    }
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.wheel = 0;
    s.text.clear();

    // A pointer changes its down state at most once a frame, so a quick click spans two frames.
    std::set<int> changed;
    std::set<KeyCode> keysChanged;
    std::set<int> buttonsChanged;
    // The first event is never held back, since the three sets start empty, so a queue with
    // something in it means at least one event is applied.
    s.hadEvents = !s.queue.empty();
    while (!s.queue.empty()) {
        RawEvent& e = s.queue.front();
        // Stopping, rather than skipping the event, keeps the queue's order across pointers, keys
        // and text. Press, release and press of pointer 0 queued together give Began in this
        // frame, Ended in the next and Began in the third.
        if ((e.kind == RawEvent::Down || e.kind == RawEvent::Up) && changed.count(e.id)) break;
        if (e.kind == RawEvent::Key && keysChanged.count(e.key)) break;
        if (e.kind == RawEvent::Button && buttonsChanged.count(e.id)) break;
        // A move after this frame's release belongs to no touch: it waits for the next frame, where
        // the ended touch is gone, so the finished stroke keeps its end and the next press its start.
        if (e.kind == RawEvent::Move && changed.count(e.id)) {
            const Touch* t = FindTouch(e.id);
            if (t && t->phase == PointerPhase::Ended) break;
        }
        switch (e.kind) {
            case RawEvent::Down:
                // A second Down for a pointer already held adds no touch, which keeps fingerId
                // unique, but still uses up the pointer's one change for this frame.
                if (!FindTouch(e.id)) s.touches.push_back({e.id, e.pos, {}, PointerPhase::Began});
                changed.insert(e.id);
                break;
            case RawEvent::Move:
                if (Touch* t = FindTouch(e.id)) {
                    // Adding up the steps gives the whole frame's movement: from x 10 to 14 and
                    // then 11, the delta is 4 - 3 = 1. A touch that began this frame stays Began
                    // when it moves, so the press is not lost.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    if (t->phase == PointerPhase::Stationary) t->phase = PointerPhase::Moved;
                }
                if (e.id == 0) s.mouse = e.pos;
                break;
            case RawEvent::Up:
                if (Touch* t = FindTouch(e.id)) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    t->phase = PointerPhase::Ended;
                }
                changed.insert(e.id);
                break;
            case RawEvent::Key: {
                auto k = static_cast<size_t>(e.key);
                if (k < s.keys.size()) {
                    // Only a real change sets an edge, so repeated downs of a held key do not
                    // report a new press.
                    if (e.down && !s.keys[k]) s.keysDown[k] = true;
                    if (!e.down && s.keys[k]) s.keysUp[k] = true;
                    s.keys[k] = e.down;
                }
                keysChanged.insert(e.key);
                break;
            }
            case RawEvent::Text: s.text += e.text; break;
            case RawEvent::Button: {
                auto b = static_cast<size_t>(e.id);
                if (e.down && !s.buttons[b]) s.buttonsDown[b] = true;
                if (!e.down && s.buttons[b]) s.buttonsUp[b] = true;
                s.buttons[b] = e.down;
                s.mouse = e.pos;
                buttonsChanged.insert(e.id);
                break;
            }
            case RawEvent::Wheel: s.wheel += e.amount * WHEEL_AXIS_PER_NOTCH; break;
        }
        if ((e.kind == RawEvent::Down || e.kind == RawEvent::Up) && e.id == 0) s.mouse = e.pos;
        s.queue.pop_front();
    }
    // Extra touches are cut after the events are applied; a pointer cut here has no touch again
    // until a new Down.
    if (!s.multiTouch && s.touches.size() > 1) s.touches.resize(1);
}

bool HadEventsThisFrame() { return S().hadEvents; }
const std::vector<Touch>& touches() { return S().touches; }
int touchCount() { return static_cast<int>(S().touches.size()); }
Touch GetTouch(int index) {
    auto& t = S().touches;
    // A bad index gives a default Touch, whose phase is Began, so check touchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool GetMouseButtonDown(int button) {
    if (button == 1 || button == 2) return S().buttonsDown[static_cast<size_t>(button)];
    Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase == PointerPhase::Began;
}
bool GetMouseButton(int button) {
    if (button == 1 || button == 2) return S().buttons[static_cast<size_t>(button)];
    Touch* t = button == 0 ? FindTouch(0) : nullptr;
    // False in the release frame, where GetMouseButtonUp is true, matching buttons 1 and 2.
    return t && t->phase != PointerPhase::Ended && t->phase != PointerPhase::Canceled;
}
bool GetMouseButtonUp(int button) {
    if (button == 1 || button == 2) return S().buttonsUp[static_cast<size_t>(button)];
    Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase == PointerPhase::Ended;
}
Vector2 mousePosition() { return S().mouse; }
float mouseScrollWheel() { return S().wheel; }
bool GetKeyDown(KeyCode k) { return S().keysDown[static_cast<size_t>(k)]; }
bool GetKey(KeyCode k) { return S().keys[static_cast<size_t>(k)]; }
bool GetKeyUp(KeyCode k) { return S().keysUp[static_cast<size_t>(k)]; }
const std::string& inputString() { return S().text; }
bool multiTouchEnabled() { return S().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
}  // namespace Input

namespace Screen {
int width() { return S().width; }
int height() { return S().height; }
void SetSize(int w, int h) {
    S().width = w;
    S().height = h;
}
float dpi() { return S().dpi; }
void SetDpi(float dpi) { S().dpi = dpi; }
int sleepTimeout() { return S().sleepTimeout; }
void SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
}  // namespace Screen

}  // namespace Engine
