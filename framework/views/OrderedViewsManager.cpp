#include "framework/views/OrderedViewsManager.h"

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/TypeName.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/debug/CatchedException.h"
#include "framework/services/ServiceContainer.h"

namespace Zelq {
namespace {

using NodePtr = std::shared_ptr<OrderedViewsManager::ViewNode>;

struct State {
    // Top entry first; orders never increase towards the back, and among equal orders the entry
    // added later stands nearer the front. Nodes are shared so a walk can hold the one it is at
    // while a view's callback changes the stack.
    std::vector<NodePtr> nodes;
    bool global_visible = true;
    unsigned modCount = 0;  // bumped on every insertion and removal
    bool initialised = false;
};

State& Raw() {
    static Engine::ClassWide<State> s;
    return *s;
}

void OnFullscreenAdVisibilityChanged(bool adVisible) { OrderedViewsManager::SetVisibility(!adVisible); }

// The class initialisation: follow the full-screen ad.
State& S() {
    State& s = Raw();
    if (!s.initialised) {
        s.initialised = true;
        ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() +=
            Engine::Delegate<bool>::Function(&OnFullscreenAdVisibilityChanged, "OrderedViewsManager");
        if (Engine::Application::isEditor()) ServiceContainer::AddComponent<OrderedViewsManager::OrderedViewsComponent>();
    }
    return s;
}

size_t IndexOf(const OrderedViewsManager::ViewNode* node) {
    auto& n = S().nodes;
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i].get() == node) return i;
    return n.size();
}

// Removes the entry at `i`; true when it was the top entry.
bool Unlink(size_t i) {
    State& s = S();
    bool wasTop = i == 0;
    s.nodes.erase(s.nodes.begin() + static_cast<std::ptrdiff_t>(i));
    ++s.modCount;
    return wasTop;
}

bool RemoveNode(const NodePtr& node) {
    size_t i = IndexOf(node.get());
    return i < S().nodes.size() && Unlink(i);
}

// A view destroyed without RemoveView: warn and drop its entry. True when it was the top entry.
bool RemoveLost(size_t i) {
    Engine::Log::Warning("Ordered Views: The view with order " + std::to_string(S().nodes[i]->order) +
                         " was removed from memory before `this.RemoveView()` was called.\n"
                         "Please check if you forgot to call `this.RemoveView()` in the view's life cycle.");
    return Unlink(i);
}

}  // namespace

// Friend-free construction of entries: the node's private fields are set here.
struct OrderedViewsNodeFactory {
    static NodePtr Make(IOrderedView* view, int order) {
        auto node = std::make_shared<OrderedViewsManager::ViewNode>();
        node->order = order;
        node->m_View = view->WeakView();
        return node;
    }
};

OrderedViewsManager::ViewNode* OrderedViewsManager::ViewNode::up() const {
    size_t i = IndexOf(this);
    return i < S().nodes.size() && i > 0 ? S().nodes[i - 1].get() : nullptr;
}

OrderedViewsManager::ViewNode* OrderedViewsManager::ViewNode::down() const {
    size_t i = IndexOf(this);
    return i + 1 < S().nodes.size() ? S().nodes[i + 1].get() : nullptr;
}

void OrderedViewsManager::AddView(IOrderedView* view, int order) {
    State& s = S();
    if (!view) {
        Engine::Log::Error("Ordered Views: You trying add is NULL");
        return;
    }
    auto& n = s.nodes;
    if (n.empty()) {
        n.push_back(OrderedViewsNodeFactory::Make(view, order == 0 ? 1 : order));
        ++s.modCount;
        Refresh(true);
        return;
    }

    const int e = order == 0 ? n.front()->order + 1 : order;
    bool lostTop = false;
    NodePtr insertAt;  // the first entry from the top whose order is <= e
    for (size_t i = 0; i < n.size();) {
        NodePtr node = n[i];
        if (node->IsLost()) {
            lostTop |= RemoveLost(i);
            continue;
        }
        if (node->value() == view) {
            if (node->order == e || (order == 0 && node->order == e - 1)) {
                if (lostTop) Refresh(true);
                return;
            }
            bool wasTop = Unlink(i);
            if (wasTop || lostTop) Refresh(true);
            AddView(view, order);
            return;
        }
        if (!insertAt && node->order <= e) insertAt = node;
        ++i;
    }
    if (n.empty()) {
        n.push_back(OrderedViewsNodeFactory::Make(view, order == 0 ? 1 : order));
        ++s.modCount;
        Refresh(true);
        return;
    }

    NodePtr node = OrderedViewsNodeFactory::Make(view, e);
    size_t pos = insertAt ? IndexOf(insertAt.get()) : n.size();
    n.insert(n.begin() + static_cast<std::ptrdiff_t>(pos), node);
    ++s.modCount;
    if (pos == 0) {
        Refresh(true);
        return;
    }

    if (lostTop) Refresh(true);
    try {
        IOrderedView* top = n.empty() ? nullptr : n.front()->value();
        if (!top) throw Engine::NullReferenceException();
        Engine::Log::Message("Ordered Views: You added new View with low order and call hide.\nYour order: " + std::to_string(e) +
                             " < top order: " + std::to_string(n.front()->order) + " of " + Engine::DottedTypeName(typeid(*top)));
    } catch (const std::exception& ex) {
        Utils::LogException(ex, "");
    }
    // Told at once although the entry already counts as hidden: the view may be showing itself.
    bool drop = true;
    if (IOrderedView* v = node->value()) {
        try {
            v->OnVisibilityChanged(false);
            drop = node->IsLost();
        } catch (const std::exception& ex) {
            Utils::LogException(ex, "Ordered View");
        }
    }
    if (drop) RemoveNode(node);
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
    State& s = S();
    if (!view) {
        Engine::Log::Error("Ordered Views: You trying remove is NULL view");
        return;
    }
    bool topRemoved = false;
    for (size_t i = 0; i < s.nodes.size();) {
        if (s.nodes[i]->IsLost()) {
            topRemoved |= RemoveLost(i);
            continue;
        }
        if (s.nodes[i]->value() == view) {
            topRemoved |= Unlink(i);
            break;
        }
        ++i;
    }
    if (topRemoved) Refresh(true);
}

void OrderedViewsManager::Refresh(bool simple) {
    State& s = S();
    auto& n = s.nodes;
restart:
    if (n.empty()) return;
    {
        const int t = n.front()->order;
        std::optional<int> firstHidden;
        for (size_t i = 0; i < n.size();) {
            NodePtr node = n[i];  // held: a callback may unlink it
            if (node->IsLost()) {
                if (RemoveLost(i)) goto restart;
                continue;
            }
            const bool want = s.global_visible && node->order == t;
            if (!want && simple) {
                if (!firstHidden) firstHidden = node->order;
                else if (node->order != *firstHidden) break;
            }
            if (want != node->visible) {
                node->visible = want;
                const unsigned before = s.modCount;
                bool failed = false;
                try {
                    node->value()->OnVisibilityChanged(want);
                } catch (const std::exception& ex) {
                    Utils::LogException(ex, "Ordered View");
                    failed = true;
                }
                if (failed || node->IsLost()) RemoveNode(node);
                // The callback (or its failure) changed the stack: the entries met so far may have
                // moved, so walk again from the new top. Views are told only of changes, so a
                // second walk tells nobody twice.
                if (s.modCount != before) goto restart;
            }
            ++i;
        }
    }
}

void OrderedViewsManager::SetVisibility(bool visible) {
    State& s = S();
    if (visible == s.global_visible) return;
    s.global_visible = visible;
    Refresh(false);
}

bool OrderedViewsManager::IsVisibilityAny() { return S().global_visible && !S().nodes.empty(); }

int OrderedViewsManager::GetNextOrder() { return S().nodes.empty() ? 1 : S().nodes.front()->order + 1; }

OrderedViewsManager::ViewNode* OrderedViewsManager::topNode() { return S().nodes.empty() ? nullptr : S().nodes.front().get(); }

OrderedViewsManager::ViewNode* OrderedViewsManager::lowestNode() { return S().nodes.empty() ? nullptr : S().nodes.back().get(); }

bool OrderedViewsManager::globalVisible() { return S().global_visible; }

}  // namespace Zelq
