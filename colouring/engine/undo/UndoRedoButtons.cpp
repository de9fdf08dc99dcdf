/*
 * Wires a button on the same object to the canvas's undo or redo. Start subscribes through Listen,
 * a click calls the canvas method and then the matching EventsCatcher hook, and Update sets the
 * interactable state each frame from the history held by the canvas's UndoManager.
 */
#include "colouring/engine/undo/UndoRedoButtons.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Chromyx::UI {
namespace {
constexpr const char* NO_CANVAS = "you have to provide link to the Canvas for this component";

// The Ref is captured by reference, so it must outlive the subscription; in return a click uses
// whatever canvas the Ref holds at that moment. Without a button the result is an empty
// subscription. The hook is called whether or not a canvas is there.
template <class Act, class Hook>
Engine::Subscription Listen(Engine::UI::Button* button, Engine::Ref<Chromix::Controllers::CanvasController>& canvas, Act act,
                            Hook hook) {
    if (!button) return {};
    return button->onClick.Subscribe([&canvas, act, hook] {
        if (auto* c = canvas.Get()) (c->*act)();
        if (auto* catcher = EventsCatcher::Instance()) (catcher->*hook)();
    });
}
}  // namespace

void UndoActiveButtonController::Start() {
    if (!Canvas) Engine::Log::Error(NO_CANVAS);
    m_Button = GetComponent<Engine::UI::Button>();
    m_Click = Listen(m_Button.Get(), Canvas, &Chromix::Controllers::CanvasController::Undo, &EventsCatcher::Undo);
}

void UndoActiveButtonController::Update() {
    auto* c = Canvas.Get();
    if (auto* b = m_Button.Get()) b->SetInteractable(c && c->UndoManager && c->UndoManager->HasUndo());
}

void UndoActiveButtonController::OnDestroy() { m_Click = {}; }

void RedoActiveButtonController::Start() {
    if (!Canvas) Engine::Log::Error(NO_CANVAS);
    m_Button = GetComponent<Engine::UI::Button>();
    m_Click = Listen(m_Button.Get(), Canvas, &Chromix::Controllers::CanvasController::Redo, &EventsCatcher::Redo);
}

void RedoActiveButtonController::Update() {
    auto* c = Canvas.Get();
    if (auto* b = m_Button.Get()) b->SetInteractable(c && c->UndoManager && c->UndoManager->HasRedo());
}

}  // namespace Chromyx::UI
