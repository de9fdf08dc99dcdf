#pragma once
// Callables with identity. Two delegates bound to the same method of the same object are equal;
// a delegate made from a lambda equals only its own copies. Event lists and the next-frame queue
// rely on this equality, which std::function alone cannot give.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

namespace Detail {
inline uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace Detail

template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: reads as "no delegate"

    // A lambda or other callable: a new identity, shared only by copies of this delegate.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Delegate(F&& f)  // NOLINT: implicit, so callers can pass lambdas where a delegate is wanted
        : m_Fn(std::forward<F>(f)), m_Id(Detail::NextDelegateId()) {}

    // A method of an object: equal to every other delegate bound to the same method of the same object.
    template <class T>
    static Delegate Bind(T* target, void (T::*method)(Args...), std::string name = {}) {
        Delegate d;
        d.m_Fn = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
        d.m_Target = target;
        static_assert(sizeof(method) <= sizeof(d.m_Method));
        std::memcpy(d.m_Method.data(), &method, sizeof(method));
        d.m_Name = std::move(name);
        return d;
    }
    // A free or static function: equal to every delegate of the same function.
    static Delegate Function(void (*fn)(Args...), std::string name = {}) {
        Delegate d;
        d.m_Fn = fn;
        d.m_Target = reinterpret_cast<const void*>(fn);
        d.m_Name = std::move(name);
        return d;
    }
    // A callable with an identity chosen by the caller: equal to every delegate with the same key.
    template <class F>
    static Delegate Keyed(const void* target, uint64_t key, F&& f, std::string name = {}) {
        Delegate d;
        d.m_Fn = std::forward<F>(f);
        d.m_Target = target;
        std::memcpy(d.m_Method.data(), &key, sizeof(key));
        d.m_Name = std::move(name);
        return d;
    }

    void operator()(Args... args) const { m_Fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(m_Fn); }

    bool operator==(const Delegate& o) const {
        if (!m_Fn || !o.m_Fn) return !m_Fn && !o.m_Fn;
        if (m_Id != 0 || o.m_Id != 0) return m_Id == o.m_Id;
        return m_Target == o.m_Target && m_Method == o.m_Method;
    }
    bool operator==(std::nullptr_t) const { return !m_Fn; }

    [[nodiscard]] const void* Target() const { return m_Target; }
    // A readable name for debug logs; may be empty.
    [[nodiscard]] const std::string& Name() const { return m_Name; }

private:
    std::function<void(Args...)> m_Fn;
    const void* m_Target = nullptr;
    std::array<unsigned char, 16> m_Method{};
    uint64_t m_Id = 0;  // non-zero for lambdas
    std::string m_Name;
};

using Action = Delegate<>;

}  // namespace Engine
