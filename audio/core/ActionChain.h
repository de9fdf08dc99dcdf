#pragma once
// A combined list of actions, called in the order they were added (duplicates allowed), the way
// completion listeners pile up on a request and then on its stream. A failing action leaves the
// rest uncalled and reaches the caller, who logs it once.
#include <vector>

#include "engine/core/Delegate.h"

namespace Zelq::Audio {

class ActionChain {
public:
    ActionChain() = default;
    ActionChain(const Engine::Action& action) { Add(action); }  // NOLINT: reads like a delegate

    void Add(const Engine::Action& action) {
        if (action) m_Calls.push_back(action);
    }
    void Add(const ActionChain& other) { m_Calls.insert(m_Calls.end(), other.m_Calls.begin(), other.m_Calls.end()); }
    ActionChain& operator+=(const Engine::Action& action) {
        Add(action);
        return *this;
    }
    [[nodiscard]] bool empty() const { return m_Calls.empty(); }
    explicit operator bool() const { return !empty(); }
    void Clear() { m_Calls.clear(); }
    [[nodiscard]] const std::vector<Engine::Action>& calls() const { return m_Calls; }

    // Calls a copy of the list, so an action may add to or clear this chain.
    void Invoke() const {
        std::vector<Engine::Action> copy = m_Calls;
        for (auto& call : copy) call();
    }
    // One action that invokes a copy of this chain (for queues that take a single action).
    [[nodiscard]] Engine::Action AsAction() const {
        return Engine::Action([copy = *this] { copy.Invoke(); });
    }

private:
    std::vector<Engine::Action> m_Calls;
};

}  // namespace Zelq::Audio
