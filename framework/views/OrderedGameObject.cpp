/*
 * Turns enabling and disabling by the scene into stack membership, while switches made by the
 * manager through OnVisibilityChanged leave that membership alone.
 */
#include "framework/views/OrderedGameObject.h"

#include "engine/core/GameObject.h"
#include "framework/views/OrderedViewsManager.h"

namespace Zelq {

void OrderedGameObject::OnEnable() {
    if (naturalChange) OrderedViewsManager::AddView(this, 0);
}

void OrderedGameObject::OnDisable() {
    if (naturalChange) OrderedViewsManager::RemoveView(this);
}

// A view hidden by the manager is still in the stack, so removal happens here too.
void OrderedGameObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void OrderedGameObject::OnVisibilityChanged(bool visible) {
    naturalChange = false;
    gameObject()->SetActive(visible);
    naturalChange = true;
    if (visible) OnShown.Invoke();
    else OnHide.Invoke();
}

}  // namespace Zelq
