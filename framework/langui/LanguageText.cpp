/*
 * Keeps a text element equal to the table's entry for a fixed alias, subscribing to the
 * language-loaded event on enable and unsubscribing on disable.
 */
#include "framework/langui/LanguageText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace Zelq::Localization {

const char* LanguageText::AliasName(AliasNames a) {
    switch (a) {
        case AliasNames::play_btn: return "play_btn";
    }
    return "";
}

void LanguageText::OnEnable() {
    // A language may have loaded while this component was disabled and unsubscribed, so the text
    // is brought up to date here.
    Refresh(Languages::Language::None);
    LocalizationManager::OnLanguageLoaded() += Engine::Delegate<Languages::Language>::Bind(this, &LanguageText::Refresh);
}

void LanguageText::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -= Engine::Delegate<Languages::Language>::Bind(this, &LanguageText::Refresh);
}

void LanguageText::Refresh(Languages::Language) {
    if (auto* text = GetComponent<Engine::UI::Text>()) text->SetText(LocalizationManager::GetString(AliasName(alias)));
}

}  // namespace Zelq::Localization
