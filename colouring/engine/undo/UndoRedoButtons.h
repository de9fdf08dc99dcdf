#pragma once
// The undo and redo buttons: a click undoes (redoes) the last gesture on the canvas and tells the
// analytics hook; each frame the button is interactable exactly when there is something to undo
// (redo).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Button;
}
namespace Chromix::Controllers {
class CanvasController;
}

namespace Chromyx::UI {

class UndoActiveButtonController : public Engine::Component {
public:
    Engine::Ref<Chromix::Controllers::CanvasController> Canvas;  // scene data
    void Start() override;
    void Update() override;
    void OnDestroy() override;  // the click listener goes with the button's controller

private:
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Subscription m_Click;
};

class RedoActiveButtonController : public Engine::Component {
public:
    Engine::Ref<Chromix::Controllers::CanvasController> Canvas;
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Subscription m_Click;
};

}  // namespace Chromyx::UI
