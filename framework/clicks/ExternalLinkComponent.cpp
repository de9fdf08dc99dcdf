/*
 * Registers the link with the ordered views while it is enabled and turns their visibility changes
 * into the scene-wired show and hide events.
 */
#include "framework/clicks/ExternalLinkComponent.h"

#include "framework/views/OrderedViewsManager.h"

namespace Zelq {

void ExternalLinkComponent::CreateLink() { OrderedViewsManager::AddView(this, is_static ? -100 : 0); }

void ExternalLinkComponent::DestroyLink() { OrderedViewsManager::RemoveView(this); }

void ExternalLinkComponent::Show(bool visible) {
    if (visible) OnExternalLinkShow.Invoke();
    else OnExternalLinkHide.Invoke();
}

}  // namespace Zelq
