#pragma once
// The base of the scene's pop-up panels: a body that grows from nothing when opened and shrinks
// away when closed, over a full-screen blocker that closes the panel when tapped. The animation
// runs on real time, so panels work while the game is paused. A tap on the blocker during the
// opening animation (and one frame after it) is ignored. With `contains_external_links` the panel
// is an ordered view from the start of opening until the end of closing.
//
// States: closed, opening, open, closing. A new request stops the running animation, so reversing
// mid-way continues from the current scale.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/clicks/PointerClickBase.h"
#include "framework/views/IOrderedView.h"

namespace Zelq {

class DialoguePanel : public Engine::Component, public IOrderedView {
public:
    Engine::Event<bool> OnVisibleChanged;  // raised each time the body and blocker are switched

    // Scene data.
    Engine::Ref<Engine::RectTransform> pannel;  // the body; its scale runs 0..1
    Engine::Ref<Engine::GameObject> blocker;    // the full-screen backdrop
    float anim_duration = 0.2f;                 // seconds of real time; usually 0.15-0.3
    bool contains_external_links = false;       // while open, an ordered view
    bool disable_on_overlap_view = true;        // hidden by the ordered views: close (else only switch off)
    int order_of_view = 0;                      // 0 = on top

    // State.
    bool pannelVisible = false;
    Engine::Ref<PointerClickHandler> blocker_handler;
    double timeAllowBlocker = 0;  // real time before which blocker taps are ignored
    Engine::RoutineHandle showRoutine;

    void OnVisibilityChanged(bool visible) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnBlockerClick();
    // Opens (`param`) or closes the panel, animated with `use_tween`.
    virtual void ShowPannel(bool param, bool use_tween);
    virtual void TweenAnimation(bool show, Engine::Action complete);
    virtual void NoTweenAction(bool show);
    virtual void ActivatePanelObjects(bool param);

    void TogglePannel() { ShowPannel(!isVisible(), true); }
    void OpenSettingsPannel() { TogglePannel(); }
    [[nodiscard]] bool isVisible() const { return pannelVisible; }
    void CreateLink();
    void DestroyLink();

private:
    void BlockerTap(Engine::UI::PointerEventData& e);
    [[nodiscard]] PointerClickHandler::ClickAction BlockerDelegate() {
        return PointerClickHandler::ClickAction::Bind(this, &DialoguePanel::BlockerTap);
    }
    bool m_Linked = false;
};

}  // namespace Zelq
