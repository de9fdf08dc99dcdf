#pragma once
// Turns an arrow with the list's scroll: half a turn as the content moves by MiddleYPosition.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Chromix::Demo::ColoringBook {
class NextPageIconRotation : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> ContentRect;
    float MiddleYPosition = 1030;
    Engine::Ref<Engine::RectTransform> selfRectTransform;  // its own rect when unset
    void Awake() override;
    void Update() override;
};
}  // namespace Chromix::Demo::ColoringBook
