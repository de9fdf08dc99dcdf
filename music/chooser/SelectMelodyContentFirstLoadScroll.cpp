/*
 * Plays a one-time entrance of the melody list, gated by a stored flag that counts as unset when
 * absent.
 */
#include "music/chooser/SelectMelodyContentFirstLoadScroll.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace MusicalInstruments {

void SelectMelodyContentFirstLoadScroll::Start() {
    if (Engine::PlayerPrefs::GetInt(KEY, 0) == 1) return;
    if (auto* content = m_Content.Get()) {
        // Read before the jump to SLIDE_FROM, since this is where the slide must end.
        m_StartPos = content->anchoredPosition();
        content->SetAnchoredPosition(SLIDE_FROM);
        Engine::Tween::AnchorMove(content, {.to = m_StartPos, .duration = SLIDE_SECONDS, .ease = Engine::Ease::InOutCubic});
    }
    Engine::PlayerPrefs::SetInt(KEY, 1);
}

}  // namespace MusicalInstruments
