#pragma once
// A one-line text entry. Selecting it (a tap) starts editing; typed text arrives through
// Engine::Input::inputString(), Backspace deletes the last character, Return ends editing.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    [[nodiscard]] const std::string& text() const { return m_Text; }
    // Sets the text (cut to the character limit); onValueChanged runs when it changed.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    int characterLimit = 0;  // characters (not bytes); 0 is no limit

    [[nodiscard]] Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* t);
    [[nodiscard]] bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] std::string Limit(std::string t) const;
    void Show();
    std::string m_Text;
    Ref<Text> m_TextComponent;
    bool m_Focused = false;
};

}  // namespace Engine::UI
