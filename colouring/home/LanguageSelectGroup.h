#pragma once
// The language boxes of the settings panel: the ticked box is opaque, the others clear, and the
// code of the ticked one is stored ("LANG"). What ticking also changes is wired beside it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine::UI {
class Image;
}

class LanguageSelectGroup : public Engine::Component {
public:
    static constexpr std::array<const char*, 10> Lang = {"es", "en", "fr", "de", "id", "it", "ru", "zh-CHT", "tr", "pt"};
    static constexpr int DefaultLangIndex = 1;

    std::vector<Engine::Ref<Engine::UI::Image>> CheckBoxes;  // one per language, in Lang's order
    std::function<void(const std::string& code)> OnChecked;  // scene wiring: what else a tick does

    void Check(int index);
    [[nodiscard]] int CheckedIndex() const { return m_Checked; }
    void Start() override;

private:
    int m_Checked = -1;
};
