#pragma once
// Decides which of the overlapping overlays is seen. Each overlay registers with an order number;
// every overlay that shares the highest registered order is visible and every other one is told to
// hide. While a full-screen ad is on screen all of them are hidden. Order 0 means "directly above
// the current top". The stack never keeps a view alive: a view destroyed without RemoveView is
// dropped, with a warning, the next time a walk meets it. Main thread only; views may add or
// remove views from inside OnVisibilityChanged.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "framework/views/IOrderedView.h"

namespace Zelq {

struct OrderedViewsNodeFactory;

class OrderedViewsManager {
public:
    OrderedViewsManager() = delete;  // class-wide state only

    // One entry of the stack.
    class ViewNode {
    public:
        int order = 0;
        bool visible = false;  // what the view was last told

        // The view, or nullptr when it is gone.
        [[nodiscard]] IOrderedView* value() const { return m_View.Get(); }
        // The next higher entry (nullptr for the top) and the next lower one (nullptr for the lowest).
        // Valid until the stack changes.
        [[nodiscard]] ViewNode* up() const;
        [[nodiscard]] ViewNode* down() const;
        [[nodiscard]] ViewNode* Next() const { return up(); }
        [[nodiscard]] ViewNode* Previous() const { return down(); }
        [[nodiscard]] bool Equals(const IOrderedView* other) const { return other && value() == other; }
        // The view was destroyed without RemoveView.
        [[nodiscard]] bool IsLost() const { return m_View.IsGone(); }

    private:
        friend struct OrderedViewsNodeFactory;
        LifeToken<IOrderedView>::Weak m_View;
    };

    // Registers the view or moves it to `order`; 0 puts it directly above the current top.
    static void AddView(IOrderedView* view, int order);
    static void RemoveView(IOrderedView* view);
    // Re-evaluates who is visible. `simple` visits only the visible group and the next lower one.
    static void Refresh(bool simple);
    // The full-screen-ad switch: false hides every view, true shows the top group again.
    static void SetVisibility(bool visible);
    [[nodiscard]] static bool IsVisibilityAny();
    // Top order + 1, or 1 on an empty stack.
    [[nodiscard]] static int GetNextOrder();

    [[nodiscard]] static ViewNode* topNode();
    [[nodiscard]] static ViewNode* last() { return topNode(); }
    [[nodiscard]] static ViewNode* lowestNode();
    [[nodiscard]] static ViewNode* first() { return lowestNode(); }
    [[nodiscard]] static bool globalVisible();

    // Marks the service host in the editor only; empty.
    class OrderedViewsComponent : public Engine::Component {};
};

}  // namespace Zelq
