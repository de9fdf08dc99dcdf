/*
 * Makes the parental gate from its template and gives it both actions before showing it, so an
 * answer finds them in place.
 */
#include "colouring/home/ParentControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "shell/gate/ParentalGate.h"

ParentCheckPopup* AskParent(Engine::Transform* parent, std::function<void()> success, std::function<void()> fail) {
    Engine::GameObject* gate = parent ? Engine::Resources::Instantiate(PARENT_GATE_TEMPLATE_PATH, parent) : nullptr;
    auto* popup = gate ? gate->GetComponent<ParentCheckPopup>() : nullptr;
    if (!popup) {
        // A template without the popup component would leave a useless object under the parent.
        if (gate) Engine::Destroy(gate);
        Engine::Log::Error("ParentControl: no parental gate to ask; the way out stays closed");
        return nullptr;
    }
    // As the last sibling, the gate is drawn over the parent's other children.
    gate->transform()->SetAsLastSibling();
    popup->SetSucessAction(std::move(success));
    popup->SetFailAction(std::move(fail));
    popup->Show();
    return popup;
}
