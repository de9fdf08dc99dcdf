/*
 * Chooses the address for the running platform at each click and hands it to the system; the
 * policy button reads its address from the project settings.
 */
#include "framework/clicks/OpenURL.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/system/OpenUrl.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {

void OpenURL::Click(Engine::UI::PointerEventData&) {
    bool iPhone = Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
    Engine::System::OpenUrl(iPhone && !overrideForIOS.empty() ? overrideForIOS : URL);
}

std::string OpenPolicyURL::GetURL() const {
    const ZelqSettingsData& s = ZelqSettings::settings();
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer)
        return openTermsOfUse ? s.ios_terms_url : s.ios_policy_url;
    return openTermsOfUse ? s.android_terms_url : s.android_policy_url;
}

// Click opens the address without a check for an empty one, so the button is switched off here;
// openTermsOfUse has to be set before this runs.
void OpenPolicyURL::Start() {
    if (GetURL().empty()) gameObject()->SetActive(false);
}

void OpenPolicyURL::Click(Engine::UI::PointerEventData&) { Engine::System::OpenUrl(GetURL()); }

}  // namespace Zelq
