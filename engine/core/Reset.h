#pragma once
// Class-wide state registers a reset here on first use, so one call can bring every module back
// to its starting state between tests.
#include <functional>
#include <utility>

namespace Engine {
void RegisterReset(std::function<void()> reset);
// Runs every registered reset, newest first.
void ResetAllState();

// Class-wide state, made on first use, that ResetAllState brings back: to a fresh T, to what `make`
// makes (its starting value too), or through `reset` where T cannot simply be replaced (it holds
// a lock or a device). Keep one as a function-local static:
//   State& S() {
//       static ClassWide<State> s;
//       return *s;
//   }
template <typename T>
class ClassWide {
public:
    ClassWide() : ClassWide([](T& value) { value = T{}; }) {}
    explicit ClassWide(std::function<T()> make) : m_Value(make()) {
        RegisterReset([this, make = std::move(make)] { m_Value = make(); });
    }
    explicit ClassWide(std::function<void(T&)> reset) {
        RegisterReset([this, reset = std::move(reset)] { reset(m_Value); });
    }
    ClassWide(const ClassWide&) = delete;  // the registered reset holds this object's address
    ClassWide& operator=(const ClassWide&) = delete;

    T& operator*() { return m_Value; }
    T* operator->() { return &m_Value; }

private:
    T m_Value{};
};
}  // namespace Engine
