#pragma once
// The class-wide `Instance` of a scene component: one weak slot per type, emptied with the
// engine's state between tests, and read null once the component is gone.
#include "engine/core/Object.h"
#include "engine/core/Reset.h"

namespace Chromix::Utils {

template <class T>
Engine::Ref<T>& InstanceSlot() {
    static Engine::ClassWide<Engine::Ref<T>> ref;
    return *ref;
}

// The slot takes `self` (Awake); and lets it go again when it still holds it (OnDestroy).
template <class T>
void ClaimInstance(T* self) {
    InstanceSlot<T>() = self;
}
template <class T>
void ReleaseInstance(T* self) {
    if (InstanceSlot<T>().Get() == self) InstanceSlot<T>().Reset();
}

}  // namespace Chromix::Utils
