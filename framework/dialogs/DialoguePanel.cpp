/*
 * Runs each open or close request through ShowPannel, which stops the running routine and then
 * either switches at once or hands over to TweenAnimation. Opening links the view and activates
 * the objects before the body grows, while closing shrinks first and does the rest in the
 * completion callback. The blocker and the ordered views feed into the same path, through
 * OnBlockerClick and OnVisibilityChanged.
 */
#include "framework/dialogs/DialoguePanel.h"

#include "engine/core/Time.h"
#include "framework/coroutines/DoSmoothInstruction.h"
#include "framework/layout/Linker.h"
#include "framework/views/OrderedViewsManager.h"

namespace Zelq {

void DialoguePanel::Awake() {
    if (auto* b = blocker.Get()) {
        auto* handler = b->GetComponent<PointerClickHandler>();
        if (!handler) handler = b->AddComponent<Linker::PointerClickHandler>();
        blocker_handler = handler;
    }
}

void DialoguePanel::OnEnable() {
    if (auto* h = blocker_handler.Get()) {
        // Removing first leaves a single registration even if the delegate is already on the list,
        // so one tap closes the panel once.
        h->click.RemoveListener(BlockerDelegate());
        h->click.AddListener(BlockerDelegate());
    }
}

void DialoguePanel::Start() { ShowPannel(false, false); }

void DialoguePanel::OnDisable() {
    if (auto* h = blocker_handler.Get()) h->click.RemoveListener(BlockerDelegate());
    DestroyLink();
}

void DialoguePanel::BlockerTap(Engine::UI::PointerEventData&) {
    if (Engine::Time::realtimeSinceStartup() > timeAllowBlocker) OnBlockerClick();
}

void DialoguePanel::OnBlockerClick() { ShowPannel(false, true); }

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
    pannelVisible = param;
    // With 0.2 s of animation and a 0.016 s frame, a request at 10.0 s blocks taps until 10.216 s.
    // Closing requests move this limit too.
    timeAllowBlocker = Engine::Time::realtimeSinceStartup() + anim_duration + Engine::Time::unscaledDeltaTime();
    if (IsDestroying()) return;
    // A stopped closing animation must not reach its completion, or it would unlink and deactivate
    // a panel that has just been reopened.
    Engine::StopRoutine(showRoutine);
    showRoutine = {};
    if (!use_tween) {
        NoTweenAction(param);
        return;
    }
    if (param) {
        CreateLink();
        ActivatePanelObjects(true);
        TweenAnimation(true, {});
    } else {
        // The completion runs later, when the panel may be gone, so it holds a Ref and tests it
        // instead of capturing this.
        Engine::Ref<DialoguePanel> self = this;
        TweenAnimation(false, [self] {
            if (auto* p = self.Get()) {
                p->DestroyLink();
                p->ActivatePanelObjects(false);
            }
        });
    }
}

void DialoguePanel::TweenAnimation(bool show, Engine::Action complete) {
    auto* body = pannel.Get();
    const Engine::Vector3 target = show ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0};
    // A panel that cannot run a routine (destroyed, or its object switched off) ends at once.
    if (IsDestroying() || !isActiveAndEnabled() || !body) {
        // The scale jumps to its end value, and the completion still runs, so a close that cannot
        // animate still unlinks the panel and switches its objects off.
        if (body && !IsDestroying()) body->SetLocalScale(target);
        if (complete) complete();
        return;
    }
    Engine::Ref<Engine::RectTransform> bodyRef = body;
    // Starts from the present scale but passes the whole anim_duration: reversing at scale 0.5
    // still asks for 0.2 s.
    DoSmoothInstruction move(body->localScale(), target, anim_duration,
                             Engine::Delegate<Engine::Vector3>([bodyRef](Engine::Vector3 s) {
                                 if (auto* b = bodyRef.Get()) b->SetLocalScale(s);
                             }));
    move.SetUnscaleTime(true);
    if (complete) move.OnComplete(complete);
    Engine::Routine routine = move.Run();
    showRoutine = Engine::StartRoutine(this, std::move(routine));
}

void DialoguePanel::NoTweenAction(bool show) {
    if (auto* body = pannel.Get()) body->SetLocalScale(show ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0});
    if (show) CreateLink();
    else DestroyLink();
    ActivatePanelObjects(show);
}

void DialoguePanel::ActivatePanelObjects(bool param) {
    if (auto* body = pannel.Get()) body->gameObject()->SetActive(param);
    if (auto* b = blocker.Get()) b->SetActive(param);
    OnVisibleChanged.Invoke(param);
}

void DialoguePanel::CreateLink() {
    if (!contains_external_links) return;
    m_Linked = true;  // registering again moves the panel on top
    OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::DestroyLink() {
    if (!contains_external_links || !m_Linked) return;
    // Clearing the flag makes a second call harmless, since OnDisable and the end of a closing
    // animation can both get here.
    m_Linked = false;
    OrderedViewsManager::RemoveView(this);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    if (disable_on_overlap_view) {
        // Covered by a newer overlay: close for good (it unregisters when the animation ends).
        if (!visible && pannelVisible) ShowPannel(false, true);
        return;
    }
    // Only the objects are switched. pannelVisible and the link stay as they are, so the panel can
    // reappear when the overlay above it goes.
    ActivatePanelObjects(visible);
}

}  // namespace Zelq
