/*
 * Exercises the static registry of ordered views: the views with the highest order are told to
 * show and the ones below are told to hide. The tests register recording views, then check two
 * things against each other: the chain of orders from the top node down, and the sequence of
 * visibility calls that reached each view. The registry is shared static state, so each test
 * counts on finding it empty at its start. Later tests disturb the walk itself with views that
 * throw, vanish, or add and remove others from inside the callback, and the last one drives the
 * registry through real game objects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/views/OrderedGameObject.h"
#include "framework/views/OrderedViewsManager.h"
#include "support/EngineTest.h"

using Zelq::OrderedViewsManager;

namespace {
// Keeps every call in order, because the tests care about how often a view is told as well as its
// last state. A view that was never told also has shown == false, so only an empty calls list
// tells the two apart.
struct View : Zelq::IOrderedView {
    std::vector<bool> calls;
    std::function<void(bool)> onChange;
    bool shown = false;
    void OnVisibilityChanged(bool visible) override {
        calls.push_back(visible);
        shown = visible;
        // Runs last, so calls and shown are already up to date when the callback throws or calls
        // back into the manager.
        if (onChange) onChange(visible);
    }
};
using Calls = std::vector<bool>;

// The orders from the top entry down.
std::vector<int> Orders() {
    std::vector<int> out;
    // An empty registry has a null top node and gives an empty vector.
    for (auto* n = OrderedViewsManager::topNode(); n; n = n->down()) out.push_back(n->order);
    return out;
}
}  // namespace

class OrderedViews : public ZelqTest::EngineTest {};

TEST_F(OrderedViews, OrderZeroGoesAboveTheTopAndHidesTheOthers) {
    View a, b;
    // Order 0 asks for one above the current top. On the empty list a gets 1, then b gets 1 + 1 =
    // 2, and the next free order is 3.
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(&b, 0);
    EXPECT_EQ(Orders(), (std::vector<int>{2, 1}));
    EXPECT_EQ(a.calls, (Calls{true, false}));
    EXPECT_EQ(b.calls, (Calls{true}));
    EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 3);
    EXPECT_TRUE(OrderedViewsManager::topNode()->Equals(&b));
    EXPECT_TRUE(OrderedViewsManager::lowestNode()->Equals(&a));
}

TEST_F(OrderedViews, EqualOrderToTheTopSharesTheScreen) {
    View a, b;
    OrderedViewsManager::AddView(&a, 4);
    OrderedViewsManager::AddView(&b, 4);
    EXPECT_TRUE(OrderedViewsManager::topNode()->Equals(&b)) << "the later of equal orders stands higher";
    EXPECT_TRUE(a.shown);
    EXPECT_TRUE(b.shown);
    // One call only: a stays visible when b joins its order, so it is not told again.
    EXPECT_EQ(a.calls, (Calls{true}));
}

TEST_F(OrderedViews, LowerOrderIsToldToHideAtOnceWithOneLogLine) {
    View top, low;
    OrderedViewsManager::AddView(&top, 5);
    // Drops what the first AddView may have logged, so that the count of 1 below covers the low
    // view alone.
    Logs().Clear();
    OrderedViewsManager::AddView(&low, 2);
    EXPECT_EQ(low.calls, (Calls{false})) << "told although it already counted as hidden";
    EXPECT_EQ(Orders(), (std::vector<int>{5, 2}));
    ASSERT_EQ(Logs().Count(Engine::LogType::Log), 1);
    // The message ends with the type name of a view, so renaming View or moving it out of the
    // unnamed namespace changes the expected text.
    EXPECT_EQ(Logs().Messages(Engine::LogType::Log)[0],
              "Ordered Views: You added new View with low order and call hide.\nYour order: 2 < top order: 5 of "
              "(anonymous namespace).View");
}

TEST_F(OrderedViews, ReAddingMovesOnlyWhenNotAlreadyOnTop) {
    View a, b;
    OrderedViewsManager::AddView(&a, 0);
    OrderedViewsManager::AddView(&a, 0);
    EXPECT_EQ(Orders(), (std::vector<int>{1})) << "already holding the top order";
    EXPECT_EQ(a.calls, (Calls{true}));

    OrderedViewsManager::AddView(&b, 0);  // b: 2, a hidden
    OrderedViewsManager::AddView(&a, 0);  // a moves to 3
    // The re-added view gives up order 1 and takes 2 + 1 = 3, so it holds one entry and not two.
    EXPECT_EQ(Orders(), (std::vector<int>{3, 2}));
    EXPECT_EQ(a.calls, (Calls{true, false, true}));
    EXPECT_EQ(b.calls, (Calls{true, false}));
}

TEST_F(OrderedViews, RemovingTheTopShowsTheNextLowerOrder) {
    View v5, v3, v1;
    OrderedViewsManager::AddView(&v5, 5);
    OrderedViewsManager::AddView(&v3, 3);
    OrderedViewsManager::AddView(&v1, 1);
    EXPECT_EQ(Orders(), (std::vector<int>{5, 3, 1}));
    // Only the next group is told. v3 goes from hidden to shown, while v1 was hidden when it was
    // added and stays so without a second call.
    OrderedViewsManager::RemoveView(&v5);
    EXPECT_EQ(Orders(), (std::vector<int>{3, 1}));
    EXPECT_EQ(v3.calls, (Calls{false, true}));
    EXPECT_EQ(v1.calls, (Calls{false}));
    OrderedViewsManager::RemoveView(&v5);  // not registered: nothing changes
    EXPECT_EQ(Orders(), (std::vector<int>{3, 1}));
}

TEST_F(OrderedViews, FullscreenAdHidesEverythingUntilItEnds) {
    View a, b, c;
    OrderedViewsManager::AddView(&a, 1);
    OrderedViewsManager::AddView(&b, 2);
    OrderedViewsManager::AddView(&c, 2);
    // b and c share the top order 2, so both are told to hide. a was already hidden when b arrived
    // and hears nothing more.
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(true);
    EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
    EXPECT_EQ(b.calls, (Calls{true, false}));
    EXPECT_EQ(c.calls, (Calls{true, false}));
    View d;
    // Order 0 still counts from the top entry during the ad, so d lands at 3, above b and c. When
    // the ad ends, only d is told to show.
    OrderedViewsManager::AddView(&d, 0);
    EXPECT_TRUE(d.calls.empty()) << "nothing is shown while the ad is up";
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(false);
    EXPECT_EQ(d.calls, (Calls{true}));
    EXPECT_EQ(b.calls, (Calls{true, false})) << "b is below d now";
    EXPECT_EQ(a.calls, (Calls{true, false}));
}

TEST_F(OrderedViews, BannerAtTheLowestOrderHidesUnderAnyView) {
    View banner, dialog;
    OrderedViewsManager::AddView(&banner, INT_MIN);
    OrderedViewsManager::AddView(&dialog, 0);
    // The new order comes from the top entry and not from zero: INT_MIN + 1, where an empty list
    // would have given 1.
    EXPECT_EQ(Orders(), (std::vector<int>{INT_MIN + 1, INT_MIN}));
    EXPECT_EQ(banner.calls, (Calls{true, false}));
    OrderedViewsManager::RemoveView(&dialog);
    EXPECT_EQ(banner.calls, (Calls{true, false, true}));
}

TEST_F(OrderedViews, NullViewsAreRefusedWithAnError) {
    // Both calls must log and return without touching the list, which is still empty at the end.
    OrderedViewsManager::AddView(nullptr, 0);
    OrderedViewsManager::RemoveView(nullptr);
    EXPECT_TRUE(Logs().Contains("Ordered Views: You trying add is NULL"));
    EXPECT_TRUE(Logs().Contains("Ordered Views: You trying remove is NULL view"));
    EXPECT_EQ(OrderedViewsManager::topNode(), nullptr);
}

TEST_F(OrderedViews, ViewDestroyedWithoutRemovingIsDroppedWithAWarning) {
    View low;
    auto top = std::make_unique<View>();
    OrderedViewsManager::AddView(&low, 1);
    OrderedViewsManager::AddView(top.get(), 2);
    // Frees the view while its entry is still registered. Refresh has to notice the dead entry,
    // name its order in the warning, drop it, and show low again as the new top.
    top.reset();
    OrderedViewsManager::Refresh(false);
    EXPECT_TRUE(
        Logs().Contains("Ordered Views: The view with order 2 was removed from memory before `this.RemoveView()` was called.\n"
                        "Please check if you forgot to call `this.RemoveView()` in the view's life cycle."));
    EXPECT_EQ(Orders(), (std::vector<int>{1}));
    EXPECT_EQ(low.calls, (Calls{true, false, true}));
}

TEST_F(OrderedViews, ThrowingViewIsLoggedAndDroppedAndTheNextGroupShown) {
    View low, bad;
    OrderedViewsManager::AddView(&low, 1);
    // Set before bad is registered, so the throw happens inside AddView when bad is told to show.
    // It must not escape from there: the manager logs it, drops the entry and falls back to order
    // 1.
    bad.onChange = [](bool) { throw std::runtime_error("broken"); };
    OrderedViewsManager::AddView(&bad, 2);
    EXPECT_TRUE(Logs().Contains("Ordered View runtime_error - broken"));
    EXPECT_EQ(Orders(), (std::vector<int>{1}));
    EXPECT_TRUE(low.shown);
}

TEST_F(OrderedViews, ViewsMayRemoveAndDestroyOtherViewsWhileBeingTold) {
    View a, c;
    auto b = std::make_unique<View>();
    OrderedViewsManager::AddView(b.get(), 1);
    OrderedViewsManager::AddView(&a, 1);  // a above b, both visible
    a.onChange = [&](bool visible) {
        if (!visible && b) {
            OrderedViewsManager::RemoveView(b.get());
            b.reset();  // the walk must not reach the freed view
        }
    };
    // Order 2 hides the whole group at order 1. a stands higher and is told first, and its
    // callback frees b, which the walk would have visited next.
    OrderedViewsManager::AddView(&c, 2);
    EXPECT_EQ(Orders(), (std::vector<int>{2, 1}));
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(c.shown);
    // b was unregistered before it was freed, so the warning about forgotten views must not
    // appear.
    EXPECT_FALSE(Logs().Contains("removed from memory"));
}

TEST_F(OrderedViews, ViewsMayAddViewsWhileBeingTold) {
    View a, b, late;
    a.onChange = [&](bool visible) {
        if (!visible) OrderedViewsManager::AddView(&late, 0);
    };
    OrderedViewsManager::AddView(&a, 0);
    // Adding b at 2 hides a, whose callback registers late in the middle of that change. Late gets
    // 3 and outranks b before the outer AddView has returned. Only the final states are checked
    // here, not the calls on the way.
    OrderedViewsManager::AddView(&b, 0);
    EXPECT_EQ(Orders(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(late.shown);
    EXPECT_FALSE(b.shown);
    EXPECT_FALSE(a.shown);
}

TEST_F(OrderedViews, OrderedGameObjectsHideByDeactivatingAndComeBack) {
    int hidden = 0, shown = 0;
    Engine::GameObject* first = nullptr;
    {
        Engine::BuildScope scope;  // as a scene builder wires the events before the object wakes
        first = Engine::GameObject::Create("first");
        auto* firstView = first->AddComponent<Zelq::OrderedGameObject>();
        firstView->OnHide.AddListener([&] { ++hidden; });
        firstView->OnShown.AddListener([&] { ++shown; });
    }
    // The listeners were in place before the object woke at the end of the scope. Without the
    // scope the first OnShown could fire before anyone listened.
    EXPECT_EQ(shown, 1);

    auto* second = Engine::GameObject::Create("second");
    second->AddComponent<Zelq::OrderedGameObject>();
    // Deactivation has two meanings here. When the manager hides the object its entry must
    // survive, but when the scene switches the object off the entry must go, as second shows
    // below.
    EXPECT_FALSE(first->activeSelf()) << "hidden by deactivation";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Orders(), (std::vector<int>{2, 1})) << "the hidden object stays registered";

    second->SetActive(false);  // the scene's own switch unregisters
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Orders(), (std::vector<int>{1})) << "shown again without registering twice";

    Engine::Destroy(first);
    // Destroy takes effect at the end of the frame, so one frame has to pass before the registry
    // is checked.
    StepFrames(1);
    EXPECT_EQ(OrderedViewsManager::topNode(), nullptr);
    EXPECT_FALSE(Logs().Contains("removed from memory"));
}
