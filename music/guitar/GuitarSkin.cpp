/*
 * Applies a skin by switching guitar parts and passing on its sound bank, at Start and on request.
 */
#include "music/guitar/GuitarSkin.h"

#include "engine/core/GameObject.h"
#include "music/banks/InstrumentSoundSetter.h"

namespace MusicalInstruments {

void GuitarSkin::Start() { SetSkin(m_SelectedSkin); }

void GuitarSkin::SetSkin(int id) {
    // Stored before the event, so listeners that ask SelectedSkin get the new id.
    m_SelectedSkin = id;
    for (auto& skin : m_Skins) {
        if (auto* parts = skin.GuitarParts.Get()) parts->SetActive(skin.Index == id);
        if (skin.Index != id) continue;
        if (auto* sounds = m_InstrumentSoundSetter.Get()) {
            sounds->SetMusicInstrument(skin.Sound);
            sounds->SetSounds();
        }
    }
    OnSkinChange.Invoke();
}

}  // namespace MusicalInstruments
