/*
 * Looks its key up again on each SetText and each language load, and writes the result to the text
 * found in Awake.
 */
#include "shell/widgets/CustomLocalizedText.h"

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

void CustomLocalizedText::Awake() {
    m_Text = GetComponent<Engine::UI::Text>();
    Zelq::LocalizationManager::OnLanguageLoaded() += m_OnLoaded;
}

// Takes off the handler that Awake added, since it is bound to this object.
void CustomLocalizedText::OnDestroy() { Zelq::LocalizationManager::OnLanguageLoaded() -= m_OnLoaded; }

void CustomLocalizedText::SetText(std::string key) {
    m_Key = std::move(key);
    UpdateText();
}

void CustomLocalizedText::UpdateText() {
    if (auto* t = m_Text.Get()) t->SetText(Zelq::LocalizationManager::GetString(m_Key));
}
