#pragma once
// Buttons that open an outside web page with the system's URL handler: a configured address, or
// the privacy policy and terms pages of the project settings.
#include <string>

#include "framework/clicks/PointerClickBase.h"

namespace Zelq {

class OpenURL : public PointerClickBase {
public:
    std::string URL;             // set per scene
    std::string overrideForIOS;  // opened instead on iPhone when set

protected:
    void Click(Engine::UI::PointerEventData& eventData) override;
};

// Hides its button when the settings give no address for this platform.
class OpenPolicyURL : public PointerClickBase {
public:
    bool openTermsOfUse = false;  // the terms page instead of the privacy policy

    [[nodiscard]] std::string GetURL() const;
    void Start() override;

protected:
    void Click(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Zelq
