#pragma once
// The framework's multicast event. Each listener runs inside its own failure guard: a listener that
// fails is logged with the prefix "SafeEvent" and dropped for good, an empty entry is dropped
// silently, and the others still run. A listener is registered at most once (delegate equality).
// Main thread only.
#include <exception>
#include <list>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/TypeName.h"
#include "framework/debug/CatchedException.h"

namespace Zelq {

// Only delegate types are supported; any other type throws on construction.
template <class T>
class SafeEvent {
public:
    SafeEvent() { throw Engine::ArgumentException("Supported Delegate types only."); }
};

template <class... Args>
class SafeEvent<Engine::Delegate<Args...>> {
public:
    using Listener = Engine::Delegate<Args...>;

    SafeEvent() = default;
    SafeEvent(Listener call) {  // NOLINT: converts from a listener, as the event fields are written
        if (call) m_List.push_back(std::move(call));
    }

    explicit operator bool() const { return Count() > 0; }

    // Appends unless an equal entry is already registered; an empty call changes nothing.
    SafeEvent& operator+=(const Listener& call) {
        if (!call) return *this;
        for (auto& e : m_List)
            if (e && e == call) return *this;
        m_List.push_back(call);
        return *this;
    }
    // Removes the first equal entry.
    SafeEvent& operator-=(const Listener& call) {
        for (auto it = m_List.begin(); it != m_List.end(); ++it)
            if (*it && *it == call) {
                if (m_Iterating > 0) *it = Listener{};  // the raise that is running drops it
                else m_List.erase(it);
                return *this;
            }
        return *this;
    }

    void Invoke(Args... args) {
        ++m_Iterating;
        for (auto it = m_List.begin(); it != m_List.end();) {
            auto next = std::next(it);  // noted before the call, as the listener may change the list
            if (!*it) {
                ++m_Dead;
            } else {
                // A copy: the listener may remove itself, and clear its slot, while it runs.
                Listener call = *it;  // NOLINT(performance-unnecessary-copy-initialization)
                try {
                    call(args...);
                } catch (const std::exception& e) {
                    Utils::LogException(e, "SafeEvent");
                    *it = Listener{};
                    ++m_Dead;
                } catch (...) {
                    Utils::LogException(std::runtime_error("unknown failure"), "SafeEvent");
                    *it = Listener{};
                    ++m_Dead;
                }
            }
            it = next;
        }
        if (--m_Iterating == 0) Compact();
    }

    // Raises once and leaves the event empty; listeners added meanwhile stay for the next raise.
    void InvokeAndClear(Args... args) {
        if (m_List.empty()) return;
        std::list<Listener> old;
        old.swap(m_List);
        for (auto& call : old) {
            if (!call) continue;
            try {
                call(args...);
            } catch (const std::exception& e) {
                Utils::LogException(e, "SafeEvent");
            } catch (...) {
                Utils::LogException(std::runtime_error("unknown failure"), "SafeEvent");
            }
        }
    }

    void Clear() {
        if (m_Iterating > 0)
            for (auto& e : m_List) e = Listener{};
        else m_List.clear();
    }
    [[nodiscard]] int Count() const {
        int n = 0;
        for (auto& e : m_List)
            if (e) ++n;
        return n;
    }
    [[nodiscard]] std::list<Listener> CopyToList() const {
        std::list<Listener> out;
        for (auto& e : m_List)
            if (e) out.push_back(e);
        return out;
    }
    [[nodiscard]] std::vector<Listener> GetInvocationList() const {
        std::vector<Listener> out;
        for (auto& e : m_List)
            if (e) out.push_back(e);
        return out;
    }

private:
    void Compact() {
        if (m_Dead == 0 && m_Iterating == 0) {
            m_List.remove_if([](const Listener& l) { return !l; });
            return;
        }
        m_List.remove_if([](const Listener& l) { return !l; });
        m_Dead = 0;
    }
    std::list<Listener> m_List;
    int m_Iterating = 0;
    int m_Dead = 0;
};

}  // namespace Zelq
