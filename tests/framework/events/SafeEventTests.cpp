/*
 * Checks an event wrapper that keeps each listener once and survives listeners that throw, remove
 * themselves or add others during a raise. The tests add delegates, raise the event and compare
 * call counts, the remaining listener count and the log.
 */
#include <gtest/gtest.h>

#include "framework/events/SafeEvent.h"
#include "support/EngineTest.h"

using namespace Zelq;
using Engine::Action;
using Engine::Delegate;

namespace {
struct Listener {
    int calls = 0;
    void Hit() { ++calls; }
};
}  // namespace

class SafeEvents : public ZelqTest::EngineTest {};

TEST_F(SafeEvents, SameListenerTwiceRunsOnce) {
    Listener l;
    SafeEvent<Action> ev;
    ev += Action::Bind(&l, &Listener::Hit);
    // A second delegate bound to the same object and method compares equal to the first, so it is
    // not added again.
    ev += Action::Bind(&l, &Listener::Hit);
    ev.Invoke();
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(ev.Count(), 1);
}

TEST_F(SafeEvents, UnsetAndEmptyReadFalseAndRemovingUnknownChangesNothing) {
    SafeEvent<Action> ev;
    EXPECT_FALSE(ev);
    Listener l;
    ev -= Action::Bind(&l, &Listener::Hit);
    EXPECT_FALSE(ev);
    ev += Action{};  // an empty call changes nothing
    EXPECT_FALSE(ev);
    SafeEvent<Action> converted = Action::Bind(&l, &Listener::Hit);
    EXPECT_TRUE(converted);
}

TEST_F(SafeEvents, ThrowingListenerIsLoggedOnceAndDropped) {
    std::vector<int> ran;
    SafeEvent<Delegate<int>> ev;
    Delegate<int> first = [&](int) { ran.push_back(1); };
    Delegate<int> second = [&](int) {
        ran.push_back(2);
        throw std::runtime_error("bad listener");
    };
    Delegate<int> third = [&](int) { ran.push_back(3); };
    ev += first;
    ev += second;
    ev += third;
    ev.Invoke(0);
    ev.Invoke(0);
    // The first raise gives 1, 2, 3, because the second listener notes itself before throwing and
    // the third still runs. It is then dropped, so the second raise gives 1, 3.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 1, 3}));
    EXPECT_EQ(ev.Count(), 2);
    auto list = ev.GetInvocationList();
    EXPECT_TRUE(list[0] == first && list[1] == third);
    ASSERT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    EXPECT_EQ(Logs().Messages(Engine::LogType::Exception)[0], "SafeEvent runtime_error - bad listener");
}

TEST_F(SafeEvents, ListenerRemovingItselfDoesNotStopTheOthers) {
    SafeEvent<Action> ev;
    int others = 0;
    // Declared before it is assigned and captured by reference, so the lambda can name the
    // delegate that holds it.
    Action self;
    self = Action([&] { ev -= self; });
    ev += self;
    ev += Action([&] { ++others; });
    ev.Invoke();
    ev.Invoke();
    // Two raises reach the other listener twice, also in the raise where the list shrinks.
    EXPECT_EQ(others, 2);
    EXPECT_EQ(ev.Count(), 1);
}

TEST_F(SafeEvents, InvokeAndClearKeepsListenersAddedMeanwhileForTheNextRaise) {
    SafeEvent<Action> ev;
    int late = 0, early = 0;
    Action lateListener = [&] { ++late; };
    ev += Action([&] {
        ++early;
        ev += lateListener;
    });
    ev.InvokeAndClear();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    // The one left is lateListener: clearing removes the listeners present when the raise began,
    // not those added during it.
    EXPECT_EQ(ev.Count(), 1);
    ev.Invoke();
    EXPECT_EQ(late, 1);
}

// The type is checked at run time by the constructor, so SafeEvent<int> compiles and then throws.
TEST_F(SafeEvents, NonDelegateTypesAreRefused) { EXPECT_THROW(SafeEvent<int>{}, Engine::ArgumentException); }
