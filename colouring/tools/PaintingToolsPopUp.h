#pragma once
// The pop-up that swaps tools: the chosen tool sits in its own slot (Changeble), the others in the
// pop-up's grid. Once opened the pop-up stays at least 0.7 s; after that a press anywhere closes
// it 0.2 s later, so a tap on a tool in it still lands.
//
// Index: PaintingToolsPopUp | ChangeTool
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Toggle;
}

class PaintingToolsPopUp : public Engine::Component {
public:
    static constexpr float MIN_OPEN_SECONDS = 0.7f;
    static constexpr float CLOSE_DELAY = 0.2f;

    Engine::Ref<Engine::GameObject> PopUp;         // the pop-up panel
    Engine::Ref<Engine::GameObject> PButton;       // the button that opens it
    Engine::Ref<Engine::RectTransform> Grid;       // the tools not chosen
    Engine::Ref<Engine::RectTransform> Changeble;  // the chosen tool's slot
    Engine::Ref<Engine::RectTransform> CurrentChosen;
    float RotationOnChange = 0;  // degrees about z of a tool moved into the slot

    [[nodiscard]] bool IsShown() const { return _shown; }
    [[nodiscard]] bool IsBlocked() const { return _blocker; }
    void Show();
    void Hide();    // refused while blocked
    void Switch();  // refused while blocked
    void ResetBlocker() { _blocker = false; }
    void ChangeTool(Engine::RectTransform* chosen);

    void OnEnable() override { Hide(); }
    void Update() override;

private:
    void Block();
    bool _blocker = false, _shown = false;
};

// A tool of the pop-up: when its toggle turns on and it is not the chosen tool, it moves into the
// chosen tool's slot.
class ChangeTool : public Engine::Component {
public:
    bool Chosen = false;
    Engine::Ref<PaintingToolsPopUp> PopUpController;

    void Start() override;
    void OnDestroy() override { m_Changed = {}; }

private:
    Engine::Ref<Engine::RectTransform> _myRect;
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Subscription m_Changed;
};
