#pragma once
// A plain multicast event for engine components (button clicks, slider changes, scene events).
// Listeners may be added or removed while the event runs: additions wait for the next raise,
// removals take effect at once and never touch a freed entry.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"

namespace Engine {

class Subscription {
public:
    Subscription() = default;
    // Not for another Subscription: those move (below) and never copy.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Subscription>) explicit Subscription(F&& unsubscribe)
        : m_Unsubscribe(std::forward<F>(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : m_Unsubscribe(std::exchange(o.m_Unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Unsubscribe = std::exchange(o.m_Unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;  // copying would double-disconnect
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (m_Unsubscribe) std::exchange(m_Unsubscribe, nullptr)();
    }
    void Release() { m_Unsubscribe = nullptr; }  // keep the listener registered for good

private:
    std::function<void()> m_Unsubscribe;
};

template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;  // subscriptions point at this event
    Event& operator=(const Event&) = delete;
    ~Event() { *m_Alive = false; }

    void AddListener(Listener l) {
        if (!l) return;
        m_Entries.push_back(Entry{std::move(l), true});
    }
    // Removes the first equal listener.
    void RemoveListener(const Listener& l) {
        for (auto& e : m_Entries)
            if (e.live && e.fn == l) {
                e.live = false;
                break;
            }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : m_Entries) e.live = false;
        Compact();
    }
    // Adds a listener and returns a subscription that removes it when it dies.
    [[nodiscard]] Subscription Subscribe(Listener l) {
        AddListener(l);
        auto alive = m_Alive;
        return Subscription([this, alive, l] {
            if (*alive) RemoveListener(l);
        });
    }
    [[nodiscard]] int Count() const {
        return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [](auto& e) { return e.live; }));
    }
    // Entries held, live or removed and waiting for the end of a raise (for diagnostics).
    [[nodiscard]] int SlotCount() const { return static_cast<int>(m_Entries.size()); }
    // A listener that throws ends this raise; the exception goes to the caller, and the event stays usable.
    void Invoke(Args... args) {
        size_t n = m_Entries.size();  // listeners added now run from the next raise
        IterationGuard guard(*this);
        for (size_t i = 0; i < n && i < m_Entries.size(); ++i) {
            if (!m_Entries[i].live) continue;
            Listener fn = m_Entries[i].fn;  // a copy: the listener may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        Listener fn;
        bool live;
    };
    // Lowers the guard and compacts however the raise ends, also when a listener throws.
    struct IterationGuard {
        Event& event;
        explicit IterationGuard(Event& e) : event(e) { ++event.m_Iterating; }
        IterationGuard(const IterationGuard&) = delete;
        IterationGuard& operator=(const IterationGuard&) = delete;
        ~IterationGuard() {
            --event.m_Iterating;
            event.Compact();
        }
    };
    void Compact() {
        if (m_Iterating == 0) std::erase_if(m_Entries, [](auto& e) { return !e.live; });
    }
    std::vector<Entry> m_Entries;
    int m_Iterating = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Engine
