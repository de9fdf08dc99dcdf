#pragma once
// A text that shows one localized key and follows language changes. Nothing is shown before the
// first SetText or language load.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/localization/Languages.h"

namespace Engine::UI {
class Text;
}

class CustomLocalizedText : public Engine::Component {
public:
    std::string m_Key;
    Engine::Ref<Engine::UI::Text> m_Text;

    void SetText(std::string key);
    void UpdateText();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageLoaded(Languages::Language) { UpdateText(); }
    Engine::Delegate<Languages::Language> m_OnLoaded =
        Engine::Delegate<Languages::Language>::Bind(this, &CustomLocalizedText::OnLanguageLoaded);
};
