#pragma once
// Fills the text element on its object with the text of a fixed alias (the member's name is the
// key; "####" when the table lacks it), and refreshes whenever a language becomes ready.
#include "engine/core/Component.h"
#include "framework/localization/Languages.h"

namespace Zelq::Localization {

class LanguageText : public Engine::Component {
public:
    enum class AliasNames { play_btn = 0 };
    AliasNames alias = AliasNames::play_btn;

    [[nodiscard]] static const char* AliasName(AliasNames alias);
    // The argument is ignored.
    void Refresh(Languages::Language any_lang);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zelq::Localization
