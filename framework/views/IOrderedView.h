#pragma once
// An overlay that takes part in the stack of ordered views. The manager tells it whether it should
// be seen; what hiding means is the view's own choice.
#include "framework/events/LifeToken.h"

namespace Zelq {

class IOrderedView {
public:
    IOrderedView() = default;
    IOrderedView(const IOrderedView&) {}  // a copy is another view, with a token of its own
    IOrderedView& operator=(const IOrderedView&) { return *this; }
    virtual ~IOrderedView() = default;

    virtual void OnVisibilityChanged(bool visible) = 0;

    // The handle the stack keeps; it reads null once this view is destroyed.
    [[nodiscard]] LifeToken<IOrderedView>::Weak WeakView() const { return m_Token.MakeWeak(); }

private:
    LifeToken<IOrderedView> m_Token{this};
};

}  // namespace Zelq
