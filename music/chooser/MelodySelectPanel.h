#pragma once
// The melody chooser's panel: a chosen melody goes out through the panel's event and the panel
// hides. Showing the panel shows its close button too; hiding leaves the close button as it is.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace MusicalInstruments {
class NoteSheet;
}

namespace MusicalInstruments::MelodySelect {

class MelodySelectPanel : public Engine::Component {
public:
    using MelodySelectEvent = Engine::Event<std::shared_ptr<const NoteSheet>>;

    Engine::Ref<Engine::GameObject> m_CloseButton;
    Engine::Ref<Engine::GameObject> m_Panel;
    MelodySelectEvent m_OnMelodySelect;  // listeners wired by the scene

    [[nodiscard]] MelodySelectEvent& OnMelodySelect() { return m_OnMelodySelect; }

    void SetActive(bool active);
    void CloseButton_OnClick() { SetActive(false); }
    // Opens the lesson scene afresh (from the lesson itself this reloads it).
    void OpenButton_OnClick();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnMelodyClicked(std::shared_ptr<const NoteSheet> sheet);

    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments::MelodySelect
