/*
 * Polls the watched text once per LateUpdate and plays its listed voice when it differs from the
 * text last seen.
 */
#include "games/quizzes/SpokenPrompt.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/ui/Text.h"

namespace Quizzes {

void SpokenPrompt::LateUpdate() {
    auto* text = m_Text.Get();
    if (!text || text->text() == m_Heard) return;
    // Remembered even when no voice matches, so an unlisted text is searched for only once.
    m_Heard = text->text();
    for (const auto& [shown, voice] : m_Voices)
        if (shown == m_Heard) {
            if (m_Voice.IsPlaying()) m_Voice.Stop();
            m_Voice = Zelq::Audio::AudioControllerBase::PlayVoice(voice, 1.0f, false);
            m_LastVoice = voice;
            return;
        }
}

// m_Heard is kept, so the same text is not spoken again after re-enabling.
void SpokenPrompt::OnDisable() {
    if (m_Voice.IsPlaying()) m_Voice.Stop();
}

}  // namespace Quizzes
