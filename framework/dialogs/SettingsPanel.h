#pragma once
// A dialog panel whose visibility event reads OnSettingsShown; it is the same listener list as
// OnVisibleChanged.
#include "framework/dialogs/DialoguePanel.h"

namespace Zelq {

class SettingsPanel : public DialoguePanel {
public:
    Engine::Event<bool>& OnSettingsShown() { return OnVisibleChanged; }
    bool marker = false;  // an empty marker the templates carry
};

}  // namespace Zelq
