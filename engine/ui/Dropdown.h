#pragma once
// A choice among labelled options. The model holds the options and the chosen index; a tap moves
// to the next option (there is no list pop-up), and the caption text, when set, shows the chosen
// option's label.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
    };

    [[nodiscard]] const std::vector<OptionData>& options() const { return m_Options; }
    void ClearOptions();  // the value goes back to 0, without notice
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& labels);

    [[nodiscard]] int value() const { return m_Value; }
    // Clamped to the options (0 without any); onValueChanged runs when the index changed.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void RefreshShownValue();

    [[nodiscard]] Text* captionText() const { return m_Caption.Get(); }
    void SetCaptionText(Text* caption) {
        m_Caption = caption;
        RefreshShownValue();
    }

    Event<int> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int index, bool notify);
    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
};

}  // namespace Engine::UI
