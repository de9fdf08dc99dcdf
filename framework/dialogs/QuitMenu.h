#pragma once
// The back-key quit dialog: Escape opens a warning panel asking whether to quit, and Escape again
// closes it. Accept quits the application; cancel and a background tap close the dialog.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace Zelq {

class WarningPanel;

class QuitMenu : public Engine::Component {
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?";
    Engine::Ref<WarningPanel> panel;  // the open dialog; kept until it is destroyed

    // Opens the quit dialog, or closes the open one.
    void ShowQuitDialogue();
    void HideDialogue();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(Engine::KeyCode key);
};

}  // namespace Zelq
