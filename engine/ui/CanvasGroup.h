#pragma once
// Alpha and interaction for a whole subtree. Groups multiply down the hierarchy until one sets
// ignoreParentGroups.
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    [[nodiscard]] float alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }  // clamped to 0..1
    bool interactable = true;                                                      // false: selectables below do not react
    bool blocksRaycasts = true;                                                    // false: graphics below are not hit
    bool ignoreParentGroups = false;

    // The product of the enabled groups' alpha from `go` up; 1 without groups.
    [[nodiscard]] static float EffectiveAlpha(const GameObject* go);
    // Whether the enabled groups from `go` up allow interaction / raycasts.
    [[nodiscard]] static bool AllowsInteraction(const GameObject* go);
    [[nodiscard]] static bool AllowsRaycasts(const GameObject* go);

private:
    float m_Alpha = 1.0f;
};

}  // namespace Engine::UI
