#pragma once
// A plain multicast event whose add and remove may come from any thread. A raise calls a copy of
// the list in order; a failing listener ends that raise and reaches the caller, who guards it.
#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"

namespace Zelq::Audio {

template <class... Args>
class MulticastEvent {
public:
    using Listener = Engine::Delegate<Args...>;

    MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;  // listeners belong to one publisher
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    void Add(const Listener& listener) {
        if (!listener) return;
        std::scoped_lock lock(m_Mutex);
        m_List.push_back(listener);
    }
    // Removes the last equal listener, as a combined delegate does.
    void Remove(const Listener& listener) {
        std::scoped_lock lock(m_Mutex);
        for (auto it = m_List.rbegin(); it != m_List.rend(); ++it)
            if (*it == listener) {
                m_List.erase(std::next(it).base());
                return;
            }
    }
    [[nodiscard]] bool empty() const {
        std::scoped_lock lock(m_Mutex);
        return m_List.empty();
    }
    void Clear() {
        std::scoped_lock lock(m_Mutex);
        m_List.clear();
    }
    void Invoke(Args... args) const {
        std::vector<Listener> copy;
        {
            std::scoped_lock lock(m_Mutex);
            copy = m_List;
        }
        for (auto& l : copy) l(args...);
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Listener> m_List;
};

}  // namespace Zelq::Audio
