/*
 * Keeps a panel and its opening button in opposite visibility, and moves tool rectangles between a
 * grid and a single slot. Two delayed calls drive the timing: one lifts the block set on opening,
 * the other hides the panel after a press. A tool's toggle starts the swap, which also clears the
 * flag of the tool it replaces.
 */
#include "colouring/tools/PaintingToolsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Toggle.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void PaintingToolsPopUp::Block() {
    _blocker = true;
    // The delayed call may outlive this component, so it holds a reference and checks it rather
    // than capturing this.
    Engine::Ref<PaintingToolsPopUp> self = this;
    CustomInvoke::Invoke(
        [self] {
            if (auto* me = self.Get()) me->ResetBlocker();
        },
        MIN_OPEN_SECONDS);
}

void PaintingToolsPopUp::Hide() {
    if (_blocker) return;
    _shown = false;
    SetShown(PopUp, false);
    SetShown(PButton, true);
}

void PaintingToolsPopUp::Show() {
    Block();
    _shown = true;
    SetShown(PopUp, true);
    SetShown(PButton, false);
}

void PaintingToolsPopUp::Switch() {
    if (_blocker) return;
    _shown = !_shown;
    SetShown(PopUp, _shown);
    SetShown(PButton, !_shown);
    if (_shown) Block();
}

void PaintingToolsPopUp::Update() {
    if (!_shown) return;
    if (!Engine::Input::GetMouseButtonDown(0) && Engine::Input::touchCount() == 0) return;
    Engine::Ref<PaintingToolsPopUp> self = this;
    // The block is tested when the delayed Hide runs, not at the press: a press 0.4 s after
    // opening asks at 0.6 s and is refused, one at 0.6 s asks at 0.8 s and closes the panel.
    CustomInvoke::Invoke(
        [self] {
            if (auto* me = self.Get()) me->Hide();
        },
        CLOSE_DELAY);
}

void PaintingToolsPopUp::ChangeTool(Engine::RectTransform* chosen) {
    if (!chosen) return;
    auto* current = CurrentChosen.Get();
    Engine::Vector2 anchored = chosen->anchoredPosition();
    Engine::Vector3 local = chosen->localPosition();
    if (current) {
        // Read before the old tool goes back to the grid, because the newcomer must take the place
        // it held in the slot. With no current tool the newcomer keeps its own coordinates.
        anchored = current->anchoredPosition();
        local = current->localPosition();
        // Without this the replaced tool would ignore its toggle the next time it is picked.
        if (auto* tool = current->gameObject()->GetComponent<::ChangeTool>()) tool->Chosen = false;
        if (auto* grid = Grid.Get()) current->SetParent(grid, false);
    }
    if (auto* slot = Changeble.Get()) chosen->SetParent(slot, false);
    CurrentChosen = chosen;
    chosen->SetAnchoredPosition(anchored);
    chosen->SetLocalPosition(local);
    chosen->SetLocalEulerAngles({0, 0, RotationOnChange});
}

void ChangeTool::Start() {
    _myRect = gameObject()->rectTransform();
    toggle = GetComponent<Engine::UI::Toggle>();
    if (auto* t = toggle.Get())
        m_Changed = t->onValueChanged.Subscribe([this](bool on) {
            if (!on || Chosen) return;
            Chosen = true;
            if (auto* popUp = PopUpController.Get()) popUp->ChangeTool(_myRect.Get());
        });
}
