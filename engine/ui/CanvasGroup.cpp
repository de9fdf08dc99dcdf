/*
 * Works out what the canvas groups above an object add up to. All three queries share one walk
 * from the object to the hierarchy root and differ only in the callback, which returns false to
 * end the walk early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine::UI {
namespace {
template <class F>
void WalkGroups(const GameObject* go, F&& fn) {
    for (const GameObject* g = go; g; g = g->parentObject())
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // The group is applied before its ignoreParentGroups is looked at, so it still counts
            // itself and cuts off only what follows.
            if (!fn(*group) || group->ignoreParentGroups) return;
        }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    WalkGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    // Assigns and returns the flag at once: the first group that forbids interaction settles the
    // answer.
    WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine::UI
