/*
 * Swaps the clip on one string's long-sound player at the moment of a press. The skin event
 * refreshes the remembered normal clip, and the press event picks between that and the slide clip.
 */
#include "music/guitar/AcousticGuitarSlideEffect.h"

#include "engine/core/Random.h"
#include "music/guitar/GuitarSkin.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInput.h"

namespace MusicalInstruments {

void AcousticGuitarSlideEffect::OnEnable() {
    m_NotePress =
        NoteInput::OnNotePress().Subscribe(Engine::Delegate<NoteInput*>::Bind(this, &AcousticGuitarSlideEffect::OnNotePress));
    if (auto* skin = m_GuitarSkin.Get())
        m_SkinChange = skin->OnSkinChange.Subscribe(Engine::Action::Bind(this, &AcousticGuitarSlideEffect::OnSkinChange));
}

void AcousticGuitarSlideEffect::OnDisable() {
    m_NotePress = {};
    m_SkinChange = {};
}

void AcousticGuitarSlideEffect::OnSkinChange() {
    // GuitarSkin raises this event after its SetSounds call, so the clip is read once the new bank
    // has been handed over.
    if (auto* key = m_NoteInput.Get())
        if (auto* player = key->LongHelper()) m_DefaultAudioClip = player->AudioClip;
}

void AcousticGuitarSlideEffect::OnNotePress(NoteInput* key) {
    auto* skin = m_GuitarSkin.Get();
    if (!key || key != m_NoteInput.Get() || !skin || skin->SelectedSkin() != m_AcousticGuitarIndex) return;
    auto* player = key->LongHelper();
    if (!player) return;
    // A skin chosen before this effect listened has not told it the string's own clip yet.
    if (!m_DefaultAudioClip && player->AudioClip != m_SlideAudioClip) m_DefaultAudioClip = player->AudioClip;
    // Chosen anew on each accepted press, so an earlier slide does not linger: at a chance of 0.33
    // a draw of 0.2 slides and 0.5 restores the normal clip.
    player->AudioClip = Engine::Random::value() <= m_SlideChance ? m_SlideAudioClip : m_DefaultAudioClip;
}

}  // namespace MusicalInstruments
