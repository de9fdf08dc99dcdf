/*
 * Shows one picture drawn at random from the list and hides the others; with an empty list nothing
 * changes, the last choice included.
 */
#include "music/lesson/PianoNoteTaskItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"

namespace MusicalInstruments {

void PianoNoteTaskItem::SetRandomNote() {
    if (m_Notes.empty()) return;
    const auto shuffled = Zelq::Utils::Shuffle(m_Notes, true);
    SpriteRenderer = shuffled.front();
    for (const auto& ref : m_Notes)
        if (auto* note = ref.Get()) note->gameObject()->SetActive(ref == SpriteRenderer);
}

}  // namespace MusicalInstruments
