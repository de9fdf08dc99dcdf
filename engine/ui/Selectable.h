/*
 * Holds the flags, colours and target graphic shared by such controls, and receives their pointer
 * and selection events. Setters and event handlers end in ApplyState, and Update repeats it,
 * because a CanvasGroup further up can change without this control being told. Public fields such
 * as `colors` have no setter and take effect at that next update.
 */
#pragma once
// The base of the controls a pointer works: interactable flag, colour transitions of a target
// graphic, and selection. A control under a CanvasGroup that is not interactable does not react.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine::UI {

// One colour for each SelectionState; ApplyState picks one and multiplies it by colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;  // 1..5
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // With None, ApplyState leaves the graphic's tint as it is, so a tint applied earlier stays
    // until OnDisable resets it to white.
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    [[nodiscard]] bool interactable() const { return m_Interactable; }
    void SetInteractable(bool v) {
        m_Interactable = v;
        ApplyState();
    }
    // Own flag and every CanvasGroup above it allow interaction.
    [[nodiscard]] bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    [[nodiscard]] Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) {
        m_TargetGraphic = g;
        ApplyState();
    }
    [[nodiscard]] SelectionState currentSelectionState() const;

    void Awake() override;
    // An override should call this one, as Slider does; otherwise the white left by OnDisable
    // stays until the next Update.
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void Update() override { ApplyState(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override {
        m_Selected = true;
        ApplyState();
    }
    void OnDeselect() override {
        m_Selected = false;
        ApplyState();
    }

protected:
    void ApplyState();

private:
    bool m_Interactable = true;
    // Disabling clears the first two; m_Selected changes only through OnSelect and OnDeselect.
    bool m_Pressed = false, m_Inside = false, m_Selected = false;
    Ref<Graphic> m_TargetGraphic;
};

}  // namespace Engine::UI
