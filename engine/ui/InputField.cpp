/*
 * Edits a UTF-8 string from the typed input and mirrors it into a Text component. Update builds
 * the next text and hands it to SetText, so typing meets the same limit and change event as a call
 * from code. Click and selection start the focus; deselection, disabling and Return end it through
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"

namespace Engine::UI {
namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string InputField::Limit(std::string t) const {
    if (characterLimit <= 0) return t;
    int chars = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (IsContinuation(t[i])) continue;
        // Cuts before the first byte of the character over the limit, so none is split: with a
        // limit of 2, "añb" keeps its first 3 bytes.
        if (++chars > characterLimit) {
            t.resize(i);
            break;
        }
    }
    return t;
}

void InputField::SetTextWithoutNotify(std::string t) {
    m_Text = Limit(std::move(t));
    Show();
}

void InputField::SetText(std::string t) {
    std::string old = m_Text;
    SetTextWithoutNotify(std::move(t));
    // Compared after the limit is applied, so typing into a full field raises no event.
    if (m_Text != old) onValueChanged.Invoke(m_Text);
}

void InputField::SetTextComponent(Text* t) {
    m_TextComponent = t;
    Show();
}

void InputField::Show() {
    if (Text* t = m_TextComponent.Get()) t->SetText(m_Text);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so the deselection that follows Return does not end the edit
    // twice.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_Focused) return;
    std::string t = m_Text;
    for (char c : Input::inputString())
        if (c != '\n' && c != '\r') t += c;
    // Runs after the typed characters are added, so both in one frame remove the newest one.
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        size_t n = t.size() - 1;
        while (n > 0 && IsContinuation(t[n])) --n;
        t.resize(n);
    }
    SetText(t);
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        // An onEndEdit handler may have moved the selection elsewhere, and that choice is kept.
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

}  // namespace Engine::UI
