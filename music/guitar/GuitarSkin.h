#pragma once
// The guitar's looks: each skin shows its own guitar parts and gives the strings its own sound
// bank. A skin id that matches no skin hides every guitar and leaves the strings' sounds alone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}
namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments {

class InstrumentSoundSetter;

class GuitarSkin : public Engine::Component {
public:
    struct Skin {
        int Index = 0;
        std::shared_ptr<const MusicBubbleGame::MusicInstrument> Sound;
        Engine::Ref<Engine::GameObject> GuitarParts;
    };

    Engine::Ref<InstrumentSoundSetter> m_InstrumentSoundSetter;
    int m_SelectedSkin = 0;
    std::vector<Skin> m_Skins;

    Engine::Event<> OnSkinChange;

    [[nodiscard]] int SelectedSkin() const { return m_SelectedSkin; }
    void Start() override;
    void SetSkin(int id);
};

}  // namespace MusicalInstruments
