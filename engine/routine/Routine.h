#pragma once
// Routines: C++20 coroutines owned by a component, resumed once per frame.
//
//   Engine::Routine Blink(Engine::SpriteRenderer* s) {
//       for (;;) { s->SetEnabled(!s->enabled()); co_await Engine::Wait(0.5f); }
//   }
//   auto handle = Engine::StartRoutine(this, Blink(sprite));
//
// What a routine may co_await:
//   Wait(seconds)          scaled time; never ends while the time scale is 0
//   WaitRealtime(seconds)  real (unscaled) time
//   NextFrame()            the next frame's routine phase
//   EndOfFrame()           this frame's end-of-frame phase (the next one when already past it)
//   WaitUntil(pred) / WaitWhile(pred)   checked at once, then once per frame
//   another Routine        runs nested: its first step runs inside the await; the awaiting
//                          routine continues in the step in which the nested one ends, and a
//                          failure of the nested routine is rethrown at the await
//   a RoutineHandle        until that routine has ended (or was stopped)
//   AsyncOperation         until it is done (a scene load or unload)
//   anything with `bool IsDone() const` (a Waitable: sound handles, web requests ...); checked
//                          at once, then once per frame; copied when copyable, else referred to
//
// Timed waits (Wait, WaitRealtime, NextFrame) always last into a later frame; the frame in
// which a routine starts or suspends never resumes it again. Regular routines resume in
// Frame::Phase::Routines, in the order they were started; end-of-frame waits in
// Frame::Phase::EndOfFrame.
//
// A started routine dies with its owner: when the owner is disabled, deactivated or destroyed,
// the coroutine frame is destroyed (locals run their destructors). A failure thrown inside a
// routine is logged ("<Type>: <message>") and ends that routine only.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;
class AsyncOperation;

// ---- Wait descriptions -------------------------------------------------------------------------

struct WaitSeconds {
    double seconds = 0;
    bool realtime = false;
};
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitCondition {
    std::function<bool()> done;  // resumes once this reads true
};

[[nodiscard]] inline WaitSeconds Wait(float seconds) { return {seconds, false}; }         // scaled seconds
[[nodiscard]] inline WaitSeconds WaitRealtime(float seconds) { return {seconds, true}; }  // real seconds
[[nodiscard]] inline WaitNextFrame NextFrame() { return {}; }
[[nodiscard]] inline WaitEndOfFrame EndOfFrame() { return {}; }
[[nodiscard]] WaitCondition WaitUntil(std::function<bool()> predicate);
[[nodiscard]] WaitCondition WaitWhile(std::function<bool()> predicate);

// Anything a routine can wait on by asking whether it is done.
template <class T>
concept Waitable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

struct RoutineHandle {
    uint64_t id = 0;  // 0: no routine
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// ---- The coroutine type ------------------------------------------------------------------------

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;  // one owner destroys the coroutine frame
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Steps by hand: resumes when the current wait is over (a nested routine is stepped first).
    // Returns true while the routine still runs. A failure inside the routine is rethrown here.
    bool Step();
    [[nodiscard]] bool IsDone() const { return !m_Handle || m_Handle.done(); }
    explicit operator bool() const { return static_cast<bool>(m_Handle); }

    struct Awaiter;  // what `co_await` on a nested routine uses

    struct promise_type {
        enum class Kind { None, Frame, Seconds, Realtime, EndOfFrame, Condition, Nested };
        Kind kind = Kind::None;
        int frame = 0;     // frame in which the wait began
        double until = 0;  // end of a timed wait, on the matching clock
        std::function<bool()> condition;
        Handle nested;  // routine run inside this one
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct NestedAwaiter {
            Routine* routine;
            bool await_ready();
            void await_suspend(Handle outer) noexcept;
            void await_resume() const;
        };

        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitNextFrame);
        Suspend await_transform(WaitEndOfFrame);
        Suspend await_transform(WaitCondition w);
        Suspend await_transform(RoutineHandle h);
        Suspend await_transform(AsyncOperation& op);
        Suspend await_transform(const std::shared_ptr<AsyncOperation>& op);
        NestedAwaiter await_transform(Routine& r) { return {&r}; }
        NestedAwaiter await_transform(Routine&& r) { return {&r}; }
        template <Waitable T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Routine>) Suspend await_transform(T&& waitable) {
            using V = std::remove_cvref_t<T>;
            if constexpr (std::is_copy_constructible_v<V>) {
                return await_transform(WaitCondition{[w = V(waitable)] { return static_cast<bool>(w.IsDone()); }});
            } else {
                return await_transform(WaitCondition{[&waitable] { return static_cast<bool>(waitable.IsDone()); }});
            }
        }
        template <Waitable T>
        Suspend await_transform(const std::shared_ptr<T>& waitable) {
            return await_transform(WaitCondition{[w = waitable] { return !w || static_cast<bool>(w->IsDone()); }});
        }
    };

    // Engine use: the wait that the innermost running routine is suspended on.
    [[nodiscard]] promise_type::Kind InnermostWait() const;

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    static bool StepHandle(Handle h);  // true while running; never rethrows
    Handle m_Handle;
};

// ---- Running routines on components ------------------------------------------------------------

// Starts `routine` on `owner`; its first step runs inside this call. The owner's GameObject must be
// active and the owner not being destroyed: otherwise an error is logged, the routine is dropped
// unrun and the handle is empty. A routine that ends in its first step returns a handle that
// reads not running.
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Stops the routine and destroys its coroutine frame; nothing for an empty or ended handle. A
// routine stopping itself runs on to its next co_await.
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component* owner);
[[nodiscard]] bool IsRunning(RoutineHandle handle);
// The component a running routine belongs to; nullptr once it has ended.
[[nodiscard]] Component* RoutineOwner(RoutineHandle handle);
[[nodiscard]] int RunningRoutineCount(const Component* owner);

}  // namespace Engine
