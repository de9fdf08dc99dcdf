#pragma once
// The concrete components that templates and scenes carry: empty subclasses of the framework's
// interface components (the bases WarningPanel and ServiceMessage are abstract). They add nothing
// but, for some, an empty marker field.
#include "framework/clicks/PointerClickBase.h"
#include "framework/dialogs/CanvasBlocker.h"
#include "framework/dialogs/DialoguePanel.h"
#include "framework/dialogs/PausePanel.h"
#include "framework/dialogs/QuitMenu.h"
#include "framework/fade/ServiceFade.h"
#include "framework/langui/LanguageTextKey.h"
#include "framework/langui/SlidingPanel.h"
#include "framework/layout/Alignment.h"
#include "framework/layout/SmartAspectRatio.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq::Linker {

class ServiceMessage final : public Zelq::ServiceMessage {};
class WarningPanel final : public Zelq::WarningPanel {};
class Alignment final : public Zelq::Alignment {};
class CanvasBlocker final : public Zelq::CanvasBlocker {};
class DialoguePanel final : public Zelq::DialoguePanel {};
class LanguageTextKey final : public Zelq::Localization::LanguageTextKey {};
class PausePanel final : public Zelq::PausePanel {
public:
    bool marker = false;
};
class PointerClickHandler final : public Zelq::PointerClickHandler {};
class QuitMenu final : public Zelq::QuitMenu {};
class SlidingPanel final : public Zelq::Localization::SlidingPanel {};
class SmartAspectRatio final : public Zelq::SmartAspectRatio {};
class ServiceFade final : public Zelq::ServiceFade {};
// Derives from the dialog panel itself, not from Zelq::SettingsPanel.
class SettingsPanel final : public Zelq::DialoguePanel {
public:
    bool marker = false;
};

}  // namespace Zelq::Linker
