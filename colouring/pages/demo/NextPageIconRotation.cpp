/*
 * Ties an icon's angle to the scroll position, computed afresh each frame so no error builds up.
 */
#include "colouring/pages/demo/NextPageIconRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Chromix::Demo::ColoringBook {
void NextPageIconRotation::Awake() {
    if (!selfRectTransform) selfRectTransform = gameObject()->rectTransform();
}

void NextPageIconRotation::Update() {
    auto* content = ContentRect.Get();
    auto* self = selfRectTransform.Get();
    // A zero distance would divide by zero below. With 1030, content at 515 turns the icon 90
    // degrees.
    if (!content || !self || MiddleYPosition == 0) return;
    self->SetLocalEulerAngles({0, 0, content->anchoredPosition().y / MiddleYPosition * 180.0f});
}
}  // namespace Chromix::Demo::ColoringBook
