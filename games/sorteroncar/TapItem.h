#pragma once
// Things the child taps several times: each tap but the last knocks off a leaf, the last one does
// the item's work (OnTap with 0). A fruit needing n taps shows n - 1 leaves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

// A leaf over a fruit; a tap knocks it off.
class FruitLeaf : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;  // its own object's renderer when not set

    void SetActive(bool active);
    void Click() { SetActive(false); }
    void Awake() override;
};

class TapItem : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    static constexpr float POP_TIME = 0.5f;  // seconds of the pop in and out

    // ---- Scene data ----
    std::vector<Engine::Ref<FruitLeaf>> m_Leafs;

    // Taps needed: leaves 0 to count - 2 show, the others hide.
    TapItem* SetTapCount(int count);
    TapItem* SetClick(bool clickAllowed);
    void ResetTapCounter() { m_TapCounter = 0; }
    // Pops the item in (scale 0 to 1) or out (1 to 0, then inactive and without a parent).
    void SetActive(bool active);
    // Under `parent`, at its origin.
    void SetParent(Engine::Transform* parent);

    [[nodiscard]] int TapCount() const { return m_TapCount; }
    [[nodiscard]] int TapCounter() const { return m_TapCounter; }
    [[nodiscard]] bool ClickAllowed() const { return m_ClickAllowed; }
    [[nodiscard]] int VisibleLeaves() const;

    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    // The same as a click, for callers without an event.
    void Tap();
    void OnDisable() override;

protected:
    // `number` is the taps still needed after this one; 0 on the last.
    virtual void OnTap(int number) = 0;

    int m_TapCount = 1;
    bool m_ClickAllowed = false;
    int m_TapCounter = 0;
    Engine::Tween m_ScaleTween;
};
