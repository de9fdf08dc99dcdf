/*
 * Goes through the keys once, looks up each key's tone in the bank and writes clip and volume into
 * the key's long-note helper. Nothing is rolled back on a miss, so a bank with gaps can leave an
 * instrument playing a mix of old and new sounds.
 */
#include "music/banks/InstrumentSoundSetter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "music/banks/MusicInstrument.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInput.h"

namespace MusicalInstruments {

void InstrumentSoundSetter::SetSounds() {
    const auto* bank = m_MusicInstrument.get();
    if (!bank) {
        Engine::Log::Warning("Music: an instrument has no sound bank; its keys keep their sounds");
        return;
    }
    for (const auto& ref : m_NoteInputs) {
        NoteInput* key = ref.Get();
        if (!key) continue;
        const auto* entry = bank->Find(key->Tone());
        if (!entry) {
            Engine::Log::Warning(fmt::format("Music: sound bank {} has no {}; the key keeps its sound",
                                             bank->m_Name.empty() ? "(made in code)" : bank->m_Name, key->Tone().Name()));
            continue;
        }
        // A key without a long-note helper is passed over with no warning.
        if (AudioHelper* helper = key->LongHelper()) {
            helper->AudioClip = entry->m_LongToneAudio;
            helper->MaxVolume = bank->m_MaxVolume;
        }
    }
}

}  // namespace MusicalInstruments
