#pragma once
// One language choice in a list: switching its toggle on switches the application's language.
// A toggle for a language that is not available hides itself.
#include "engine/core/Component.h"
#include "framework/localization/Languages.h"

namespace Zelq::Localization {

class LangToggle : public Engine::Component {
public:
    Languages::Language lang = Languages::Language::None;

    void OnValueChanged(bool enabled);
    void Awake() override;
};

}  // namespace Zelq::Localization
