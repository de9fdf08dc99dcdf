#pragma once
// A weak handle to a plain interface object, for the lists that must never keep a listener alive
// nor touch one that is gone (ordered views, fade receivers). An interface embeds a LifeToken; a
// list keeps the token's MakeWeak() and asks it before every use. A copied object gets a token of its
// own, so a copy is a different listener.
#include <memory>

namespace Zelq {

template <class T>
class LifeToken {
public:
    explicit LifeToken(T* self) : m_Self(std::make_shared<T*>(self)) {}
    LifeToken(const LifeToken&) = delete;  // the owner makes a fresh token for a copy
    LifeToken& operator=(const LifeToken&) = delete;

    class Weak {
    public:
        Weak() = default;
        explicit Weak(const std::shared_ptr<T*>& self) : m_Self(self) {}
        // The object, or nullptr once it was destroyed.
        [[nodiscard]] T* Get() const {
            auto p = m_Self.lock();
            return p ? *p : nullptr;
        }
        [[nodiscard]] bool IsGone() const { return m_Self.expired(); }

    private:
        std::weak_ptr<T*> m_Self;
    };
    [[nodiscard]] Weak MakeWeak() const { return Weak(m_Self); }

private:
    std::shared_ptr<T*> m_Self;
};

}  // namespace Zelq
