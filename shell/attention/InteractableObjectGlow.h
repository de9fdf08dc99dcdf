#pragma once
// Glowing objects: up to a few objects of a scene pulse a glow sprite until the child touches
// them; each touched object is remembered for good under its UniqueID, and the next untouched one
// starts glowing.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/tween/Tween.h"
#include "framework/events/SafeEvent.h"

namespace Engine {
class SpriteRenderer;
}
class UniqueID;

class InteractableObjectGlow : public Engine::Component,
                               public Engine::IMouseDown,
                               public Engine::IMouseEnter,
                               public Engine::IMouseUpAsButton {
public:
    Engine::Ref<UniqueID> m_UniqueID;  // also the preference key of its touch
    Engine::Ref<Engine::SpriteRenderer> m_GlowSprite;
    bool OnMouseDownUnlock = true;
    bool OnMouseEnterUnlock = true;
    bool OnMouseUpAsButtonUnlock = true;
    Engine::Tween m_HighlightTween;
    std::optional<Engine::Color> m_InitialColor;  // the glow's colour, remembered at the first highlight

    // Raised when any object is touched for the first time.
    static Zelq::SafeEvent<Engine::Action>& OnAnyObjectUnlock();

    [[nodiscard]] bool IsUnlocked() const;
    void EnableHighlight();
    void DisableHighlight();

    void OnMouseDown() override;
    void OnMouseEnter() override;
    void OnMouseUpAsButton() override;
};

class InteractableObjectGlowController : public Engine::Component {
public:
    int m_MaxGlowingObjects = 3;
    std::vector<Engine::Ref<InteractableObjectGlow>> m_ObjectGlows;

    // The first untouched objects, in the shuffled order, glow.
    void EnableGlow();
    // Every glow object of the loaded scenes (a tool for scene data).
    void FindInteractableObjects();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Action m_OnUnlock = Engine::Action::Bind(this, &InteractableObjectGlowController::EnableGlow);
};
