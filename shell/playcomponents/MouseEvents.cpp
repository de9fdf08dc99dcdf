/*
 * Passes a pointer event on only when the pointer is not over the interface.
 */
#include "shell/playcomponents/MouseEvents.h"

#include "shell/extensions/Extensions.h"

void MouseEvents::Raise(Engine::Event<>& event) {
    if (!Utils::IsPointerOverUI()) event.Invoke();
}
