/*
 * Start restores the saved language by running it through Check, the same path as a later tick.
 * Opening the panel therefore also rewrites the key, reports the language event and calls
 * OnChecked, which must be wired before Start to hear that first call.
 */
#include "colouring/home/LanguageSelectGroup.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"

void LanguageSelectGroup::Start() {
    if (!Engine::PlayerPrefs::HasKey("LANG")) {
        Check(DefaultLangIndex);
        return;
    }
    const std::string stored = Engine::PlayerPrefs::GetString("LANG");
    for (size_t i = 0; i < Lang.size(); ++i)
        if (stored == Lang[i]) {
            Check(static_cast<int>(i));
            return;
        }
}

void LanguageSelectGroup::Check(int index) {
    if (index < 0 || index >= static_cast<int>(Lang.size())) {
        Engine::Log::Error("LanguageSelectGroup: no language box " + std::to_string(index));
        return;
    }
    // Every box is cleared before one is ticked, so the previous tick needs no lookup. Only alpha
    // changes; the box keeps its tint.
    for (auto& box : CheckBoxes)
        if (auto* image = box.Get()) {
            Engine::Color c = image->color();
            c.a = 0;
            image->SetColor(c);
        }
    // With fewer boxes than languages the choice is still stored and announced, only without a
    // visible tick.
    if (index < static_cast<int>(CheckBoxes.size()))
        if (auto* image = CheckBoxes[static_cast<size_t>(index)].Get()) {
            Engine::Color c = image->color();
            c.a = 1;
            image->SetColor(c);
        }
    m_Checked = index;
    const std::string code = Lang[static_cast<size_t>(index)];
    Engine::PlayerPrefs::SetString("LANG", code);
    if (auto* catcher = EventsCatcher::Instance()) catcher->LanguageChange(code);
    if (OnChecked) OnChecked(code);
}
