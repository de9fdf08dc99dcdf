/*
 * Toggles the quit prompt from the Escape key, with the panel reference deciding whether a press
 * opens a dialog or hides the existing one.
 */
#include "framework/dialogs/QuitMenu.h"

#include "engine/core/Application.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/pause/KeyListener.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq {

void QuitMenu::OnEnable() { KeyListener::AddKey(Engine::KeyCode::Escape, KeyListener::KeyAction::Bind(this, &QuitMenu::OnKey)); }

void QuitMenu::OnDisable() { KeyListener::OnKeyPressed() -= KeyListener::KeyAction::Bind(this, &QuitMenu::OnKey); }

void QuitMenu::OnKey(Engine::KeyCode key) {
    if (key == Engine::KeyCode::Escape) ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
    if (auto* open = panel.Get()) {
        // The reference is kept here, so until the dialog is destroyed a further press hides it
        // again instead of opening a second.
        open->HideMessage();
        return;
    }
    WarningPanel* p = WarningPanel::Show(LocalizationManager::GetString(localizationKey, defaultMessage), false, true);
    p->OnAccept([] { Engine::Application::Quit(); }, false)->OnCancel({}, true)->OnFadeClick({}, true);
    panel = p;
}

void QuitMenu::HideDialogue() {
    if (auto* open = panel.Get()) open->HideMessage();
    // Dropping the reference lets the next request open a new dialog at once.
    panel.Reset();
}

}  // namespace Zelq
