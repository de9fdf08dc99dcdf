#pragma once
// The subscribe side of a class-wide event whose subscribing does more than add a listener (make
// the service, enable it): `Agent::OnPause() += listener;` and `-= listener`.
namespace Zelq {

template <class Listener>
class EventPort {
public:
    using Fn = void (*)(const Listener&);
    EventPort(Fn add, Fn remove) : m_Add(add), m_Remove(remove) {}
    EventPort& operator+=(const Listener& listener) {
        m_Add(listener);
        return *this;
    }
    EventPort& operator-=(const Listener& listener) {
        m_Remove(listener);
        return *this;
    }

private:
    Fn m_Add;
    Fn m_Remove;
};

}  // namespace Zelq
