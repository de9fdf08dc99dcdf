/*
 * Assigns lambdas without captures, so the toast is looked up or made at the time of each call.
 */
#include "framework/warnings/WarningHooks.h"

#include "framework/scenes/LoaderHooks.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq {

void InstallWarningHooks() {
    auto& hooks = SceneManagement::LoaderHooks::Get();
    hooks.showDownloadNote = [](const std::string& text) {
        // Duration 0 starts no timer, so the note stays until it is hidden explicitly.
        ServiceMessage::Show(text, 0)->SetPosition(Engine::UI::TextAnchor::LowerCenter);
    };
    hooks.setDownloadNoteText = [](const std::string& text) {
        if (auto* toast = ServiceMessage::Instance()) toast->SetMessage(text);
    };
    hooks.hideDownloadNote = [] { ServiceMessage::Hide(0); };
    // Above the fade the panel stays out of the ordered stack, whatever the second argument.
    hooks.showNoConnectionAboveFade = [] { WarningPanel::ShowNoConnection(true, true); };
}

}  // namespace Zelq
