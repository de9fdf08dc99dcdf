/*
 * Puts a transform back to its parent's own placement, and leaves a null transform alone.
 */
#include "colouring/engine/objects/GOUtil.h"

namespace Chromix::Utils::GOUtil {

void ResetLocalPosition(Engine::Transform* transform) {
    if (!transform) return;
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace Chromix::Utils::GOUtil
