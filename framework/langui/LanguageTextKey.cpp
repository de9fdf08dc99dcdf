/*
 * Keeps a text element equal to the table's entry for text_key, listening for loaded languages
 * between enable and disable.
 */
#include "framework/langui/LanguageTextKey.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace Zelq::Localization {

void LanguageTextKey::OnEnable() {
    Refresh(Languages::Language::None);
    LocalizationManager::OnLanguageLoaded() += Engine::Delegate<Languages::Language>::Bind(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::OnDisable() {
    LocalizationManager::OnLanguageLoaded() -= Engine::Delegate<Languages::Language>::Bind(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::Refresh(Languages::Language) {
    auto* text = GetComponent<Engine::UI::Text>();
    if (!text) return;
    // Must come before SetText, which overwrites the designer's text; a default that is already
    // filled in is left alone.
    if (defaultValue.empty()) defaultValue = text->text();
    text->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace Zelq::Localization
