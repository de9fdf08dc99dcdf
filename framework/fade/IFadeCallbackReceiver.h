#pragma once
// Told when the screen begins to get dark before a switch, and when it is fully visible again.
#include "framework/events/LifeToken.h"

namespace Zelq {

class IFadeCallbackReceiver {
public:
    IFadeCallbackReceiver() = default;
    IFadeCallbackReceiver(const IFadeCallbackReceiver&) {}  // a copy is another receiver
    IFadeCallbackReceiver& operator=(const IFadeCallbackReceiver&) { return *this; }
    virtual ~IFadeCallbackReceiver() = default;

    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;

    // The handle the fade keeps; it reads null once this receiver is destroyed.
    [[nodiscard]] LifeToken<IFadeCallbackReceiver>::Weak WeakReceiver() const { return m_Token.MakeWeak(); }

private:
    LifeToken<IFadeCallbackReceiver> m_Token{this};
};

}  // namespace Zelq
