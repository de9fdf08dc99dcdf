/*
 * Runs coroutines as routines owned by components and checks when each step happens. StartRoutine
 * runs a routine up to its first suspending await inside the call; after that StepFrames drives
 * the frames in which waits are checked and routines resumed. Tests watch progress through
 * counters, flags and a shared trace of names, to which the Host component adds its Update and
 * LateUpdate. Other tests cover how routines end: by finishing, by failing, by a stop call or
 * together with their owner. The last one steps a routine without an owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
// Global so that components and routine bodies can write to one ordered list; SetUp empties it for
// each test.
std::vector<std::string> g_Trace;

struct Host : Component {
    void Update() override { g_Trace.push_back("Update"); }
    void LateUpdate() override { g_Trace.push_back("LateUpdate"); }
};

// An owner that adds nothing to the trace.
struct Plain : Component {};

// Sets a flag when the routine's frame is destroyed, so a test can see the locals die.
struct Alive {
    // Not owned: the bool must outlive the routine's frame, whose destruction writes to it.
    bool* flag;
    explicit Alive(bool* f) : flag(f) { *flag = true; }
    ~Alive() { *flag = false; }
    // A copy's destructor would clear the flag while the original still lived.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
};

class Routines : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Trace.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Never ends by itself. It counts one step in the start call and one in each later frame, so n
// frames after the start the counter reads n + 1.
Routine CountSteps(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}
}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    int steps = 0;
    auto h = StartRoutine(host, CountSteps(&steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(IsRunning(h));
    StepFrames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(Routines, RoutineEndingInItsFirstStepReadsNotRunning) {
    bool ran = false;
    // The pointer is a parameter because a coroutine copies its parameters into its frame, while
    // captures stay in the lambda object.
    auto body = [](bool* r) -> Routine {
        *r = true;
        co_return;
    };
    auto h = StartRoutine(host, body(&ran));
    EXPECT_TRUE(ran);
    // The handle still refers to a routine that was accepted, even though that routine has already
    // ended.
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(Routines, ScaledAndRealWaitsFollowTheirClocks) {
    struct Case {
        float timeScale;
        bool realtime;
        int framesToResume;  // frames of 0.25 s until a 1 s wait ends; -1: never within 20
    };
    // At scale 0.5 a 0.25 s frame adds 0.125 s of scaled time, so one second takes 8 frames; a
    // real-time wait takes 4 at any scale.
    const Case cases[] = {
        {1.0f, false, 4}, {1.0f, true, 4}, {0.5f, false, 8}, {0.5f, true, 4}, {0.0f, false, -1}, {0.0f, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.realtime ? " real" : " scaled"));
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        auto body = [](bool realtime, bool* d) -> Routine {
            co_await (realtime ? WaitRealtime(1.0f) : Wait(1.0f));
            *d = true;
        };
        auto h = StartRoutine(host, body(c.realtime, &done));
        int frames = 0;
        while (!done && frames < 20) {
            StepFrames(1, 0.25f);
            ++frames;
        }
        EXPECT_EQ(done ? frames : -1, c.framesToResume);
        // The wait frozen at scale 0 never finishes and still points at this pass's `done`, so it
        // is stopped before that variable goes out of scope.
        StopRoutine(h);
    }
}

TEST_F(Routines, SixtyFramesOfASixtiethFinishAOneSecondWait) {
    bool done = false;
    auto body = [](bool* d) -> Routine {
        co_await Wait(1.0f);
        *d = true;
    };
    StartRoutine(host, body(&done));
    StepFrames(59);
    EXPECT_FALSE(done);
    // A sixtieth has no exact float value, so the wait must end on frame 60 even if the rounded
    // sum is slightly off one second.
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, ZeroWaitAndNextFrameResumeInTheNextFrameNotTheStartingOne) {
    int steps = 0;
    auto body = [](int* s) -> Routine {
        ++*s;
        co_await Wait(0);
        ++*s;
        co_await NextFrame();
        ++*s;
    };
    struct Starter : Component {
        int* steps = nullptr;
        Routine (*make)(int*) = nullptr;
        void Start() override { StartRoutine(this, make(steps)); }  // inside the Update phase
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    // Set after AddComponent and before the first frame, which is when Start runs and calls
    // `make`.
    starter->steps = &steps;
    starter->make = body;
    StepFrames(1);
    EXPECT_EQ(steps, 1);  // the routine phase of the starting frame did not resume it
    StepFrames(1);
    EXPECT_EQ(steps, 2);
    StepFrames(1);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto body = []() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            g_Trace.push_back("EndOfFrame");
        }
    };
    StepFrames(1);
    g_Trace.clear();
    StartRoutine(host, body());  // between frames: waits for the next frame's end
    StepFrames(2);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame", "Update", "LateUpdate", "EndOfFrame"}));
}

TEST_F(Routines, PredicateWaitsAreCheckedAtOnceThenEachFrame) {
    bool gate = true;
    int steps = 0;
    auto body = [](bool* g, int* s) -> Routine {
        co_await WaitUntil([g] { return *g; });  // already true: no suspension
        ++*s;
        co_await WaitWhile([g] { return *g; });
        ++*s;
    };
    auto h = StartRoutine(host, body(&gate, &steps));
    // The first wait passes without suspending, so the start call runs on as far as WaitWhile,
    // which holds while the gate is true.
    EXPECT_EQ(steps, 1);
    StepFrames(3);
    EXPECT_EQ(steps, 1);
    gate = false;
    StepFrames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(Routines, DieWithTheirOwner) {
    enum class How { DisableComponent, DeactivateObject, DestroyComponent, DestroyObject };
    for (How how : {How::DisableComponent, How::DeactivateObject, How::DestroyComponent, How::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto* go = GameObject::Create("owner");
        auto* owner = go->AddComponent<Host>();
        bool alive = false;
        int steps = 0;
        auto body = [](bool* a, int* s) -> Routine {
            Alive guard(a);
            for (;;) {
                ++*s;
                co_await NextFrame();
            }
        };
        auto h = StartRoutine(owner, body(&alive, &steps));
        StepFrames(1);
        ASSERT_TRUE(alive);
        switch (how) {
            case How::DisableComponent: owner->SetEnabled(false); break;
            case How::DeactivateObject: go->SetActive(false); break;
            case How::DestroyComponent: Destroy(owner); break;
            case How::DestroyObject: Destroy(go); break;
        }
        // The owner's end is given a frame to take effect before the routine's locals are checked.
        StepFrames(1);
        EXPECT_FALSE(alive);
        EXPECT_FALSE(IsRunning(h));
        int seen = steps;
        StepFrames(2);
        EXPECT_EQ(steps, seen);
        // Just the two cases that leave the owner in existence; after Destroy its pointers must
        // not be used.
        if (how == How::DisableComponent || how == How::DeactivateObject) {
            owner->SetEnabled(true);
            go->SetActive(true);
            StepFrames(1);
            EXPECT_EQ(steps, seen);  // re-enabling does not bring a routine back
        }
    }
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedUnrun) {
    auto* go = GameObject::Create("off");
    auto* owner = go->AddComponent<Host>();
    go->SetActive(false);
    bool ran = false;
    auto body = [](bool* r) -> Routine {
        *r = true;
        co_return;
    };
    // Calling the body only creates the routine. Its code waits for a first step, so a refused
    // start leaves `ran` false.
    auto h = StartRoutine(owner, body(&ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(static_cast<bool>(h));
    EXPECT_TRUE(Logs().Contains("Routine couldn't be started because the game object 'off' is inactive"));
    EXPECT_FALSE(static_cast<bool>(StartRoutine(nullptr, body(&ran))));
}

TEST_F(Routines, NestedRoutineRunsInlineAndTheOuterContinuesInTheStepItEnds) {
    auto inner = []() -> Routine {
        g_Trace.push_back("inner 1");
        co_await NextFrame();
        g_Trace.push_back("inner 2");
    };
    // `inner` is a capture and is read again after a suspension, so the `outer` lambda has to
    // outlive the routine it makes.
    auto outer = [inner]() -> Routine {
        g_Trace.push_back("outer 1");
        co_await inner();
        g_Trace.push_back("outer 2");
        co_await inner();
        g_Trace.push_back("outer 3");
    };
    host->SetEnabled(false);  // keep its Update out of the trace
    auto* owner = GameObject::Create("plain")->AddComponent<Plain>();
    auto h = StartRoutine(owner, outer());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"outer 1", "inner 1"}));
    StepFrames(1);
    // One frame carries three entries: the first inner routine ends, the outer goes on at once,
    // and the second inner runs to its own NextFrame.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "inner 1"}));
    StepFrames(1);
    EXPECT_EQ(g_Trace.back(), "outer 3");
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(Routines, NestedFailureIsRethrownAtTheAwait) {
    auto inner = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("inner broke");
    };
    std::string caught;
    auto outer = [inner](std::string* c) -> Routine {
        try {
            co_await inner();
        } catch (const std::runtime_error& e) {
            *c = e.what();
        }
    };
    StartRoutine(host, outer(&caught));
    StepFrames(1);
    EXPECT_EQ(caught, "inner broke");
    // The outer routine caught the exception, so nothing was left to log.
    EXPECT_EQ(Logs().Count(LogType::Exception), 0);
}

TEST_F(Routines, FailureIsLoggedAndEndsOnlyThatRoutine) {
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    int steps = 0;
    auto bad = StartRoutine(host, failing());
    auto good = StartRoutine(host, CountSteps(&steps));
    StepFrames(2);
    EXPECT_FALSE(IsRunning(bad));
    EXPECT_TRUE(IsRunning(good));
    // One step in the start call and two in the frames: the failure beside it cost this routine
    // nothing.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Logs().Messages(LogType::Exception), (std::vector<std::string>{"runtime_error: boom"}));
}

TEST_F(Routines, StopByHandleAndStopAllOfAnOwner) {
    int a = 0, b = 0, c = 0;
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    auto ha = StartRoutine(host, CountSteps(&a));
    auto hb = StartRoutine(host, CountSteps(&b));
    auto hc = StartRoutine(other, CountSteps(&c));
    StopRoutine(ha);
    StopRoutine(ha);               // twice: nothing
    StopRoutine(RoutineHandle{});  // none: nothing
    StepFrames(1);
    // `a` was stopped after its starting step. `b` gets one frame more, and `c`, with another
    // owner, gets both frames: 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    StopAllRoutines(host);
    StepFrames(1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(IsRunning(hb));
    EXPECT_TRUE(IsRunning(hc));
    EXPECT_EQ(RunningRoutineCount(host), 0);
    EXPECT_EQ(RunningRoutineCount(other), 1);
}

TEST_F(Routines, RoutineStoppingItselfRunsOnToItsNextAwait) {
    RoutineHandle self;
    std::vector<std::string> seen;
    auto body = [](RoutineHandle* me, std::vector<std::string>* out) -> Routine {
        // Suspends first because `self` is assigned only when StartRoutine returns; before that
        // the handle read through `me` would still be empty.
        co_await NextFrame();
        StopRoutine(*me);
        out->push_back("after stop");
        co_await NextFrame();
        out->push_back("never");
    };
    self = StartRoutine(host, body(&self, &seen));
    StepFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(IsRunning(self));
}

TEST_F(Routines, AwaitsAnotherRoutineAScenesLoadAndAnyWaitable) {
    SceneManager::Register("Extra", [] {});
    // A type with an IsDone() method can be awaited. It holds a pointer, so the copy inside the
    // routine sees the flag change later.
    struct Flag {
        const bool* done;
        [[nodiscard]] bool IsDone() const { return *done; }
    };
    bool flag = false;
    int steps = 0;
    auto counter = StartRoutine(host, CountSteps(&steps));
    std::vector<std::string> order;
    auto body = [](RoutineHandle other, Flag f, std::vector<std::string>* out) -> Routine {
        co_await other;
        out->push_back("other ended");
        auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
        co_await op;
        out->push_back(op && op->isDone() ? "loaded" : "not loaded");
        co_await f;
        out->push_back("flag");
    };
    StartRoutine(host, body(counter, Flag{&flag}, &order));
    StepFrames(2);
    EXPECT_TRUE(order.empty());
    // The counter never ends by itself, so stopping it is what ends the routine's first await.
    StopRoutine(counter);
    // The load may take several frames, so this steps until it is reported, with 100 as the limit.
    EXPECT_TRUE(StepUntil([&] { return order.size() == 2; }, 100));
    EXPECT_EQ(order[1], "loaded");
    StepFrames(2);
    EXPECT_EQ(order.size(), 2u);
    flag = true;
    StepFrames(1);
    EXPECT_EQ(order.back(), "flag");
}

TEST_F(Routines, CanBeSteppedByHand) {
    int steps = 0;
    Routine r = CountSteps(&steps);
    EXPECT_FALSE(r.IsDone());
    // Step returns true while the routine has more to do, including when a wait is not over and
    // nothing ran.
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(r.Step());  // the next frame has not come: the wait is not over
    EXPECT_EQ(steps, 1);
    StepFrames(1);
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(steps, 2);

    auto failing = []() -> Routine {
        throw std::logic_error("by hand");
        // Never reached, but its presence makes the lambda a coroutine, so the throw happens in
        // Step and not in the call that creates it.
        co_return;
    };
    Routine f = failing();
    // With no owner the exception goes to whoever called Step. The routine then counts as done,
    // and another Step returns false without throwing again.
    EXPECT_THROW(f.Step(), std::logic_error);
    EXPECT_TRUE(f.IsDone());
    EXPECT_FALSE(f.Step());
}
