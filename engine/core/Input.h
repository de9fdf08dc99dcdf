#pragma once
// Pointer and key input. Backends and tests queue raw events; they take effect in the next frame's
// input phase, so a press is "down this frame" for exactly one frame. The left mouse button counts
// as a pointer: it is pointer 0, as a first finger would be. The right (1) and middle (2) buttons
// and the wheel are the mouse's own and never make touches.
// Screen coordinates: pixels, origin at the lower-left corner, y up.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    PointerPhase phase = PointerPhase::Began;
};

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

namespace Input {
// Raw events, applied at the next input phase.
void QueuePointerDown(int pointerId, Vector2 screenPosition);
void QueuePointerMove(int pointerId, Vector2 screenPosition);
void QueuePointerUp(int pointerId, Vector2 screenPosition);
// The right (1) or middle (2) mouse button; the left one is pointer 0 and goes through the pointer calls.
void QueueMouseButton(int button, bool down, Vector2 screenPosition);
// Wheel notches, positive when rolled away from the user; fractions come from smooth wheels.
void QueueMouseWheel(float notches);
void QueueKey(KeyCode key, bool down);
void QueueText(std::string text);

// Touches of this frame (pointers that are down, or went up this frame).
[[nodiscard]] int touchCount();
[[nodiscard]] Touch GetTouch(int index);
[[nodiscard]] const std::vector<Touch>& touches();
// Mouse buttons: 0 is the view of pointer 0, 1 the right button, 2 the middle one.
[[nodiscard]] bool GetMouseButtonDown(int button);
[[nodiscard]] bool GetMouseButton(int button);
[[nodiscard]] bool GetMouseButtonUp(int button);
[[nodiscard]] Vector2 mousePosition();
// The wheel axis of this frame: 0.1 per notch, positive when rolled away from the user.
[[nodiscard]] float mouseScrollWheel();
[[nodiscard]] bool GetKeyDown(KeyCode key);
[[nodiscard]] bool GetKey(KeyCode key);
[[nodiscard]] bool GetKeyUp(KeyCode key);
[[nodiscard]] const std::string& inputString();  // text typed this frame

// When false only the first pointer is reported.
[[nodiscard]] bool multiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

// Whether this frame's input phase applied any pointer, key or text event.
[[nodiscard]] bool HadEventsThisFrame();
// The input phase; called by the frame.
void Process();
}  // namespace Input

namespace Screen {
[[nodiscard]] int width();
[[nodiscard]] int height();
void SetSize(int width, int height);  // the backend reports the window's size
[[nodiscard]] float dpi();
void SetDpi(float dpi);
// Seconds of idle before the screen may dim: NEVER_SLEEP (-1), SYSTEM_SETTING (-2) or a count.
inline constexpr int NEVER_SLEEP = -1;
inline constexpr int SYSTEM_SETTING = -2;
[[nodiscard]] int sleepTimeout();
void SetSleepTimeout(int seconds);
}  // namespace Screen

}  // namespace Engine
