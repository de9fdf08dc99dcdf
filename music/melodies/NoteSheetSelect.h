#pragma once
// Relays a chosen melody to the scene controller (the melody chooser's selection calls SetNoteSheet).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MusicalInstruments {

class NoteSheet;

class NoteSheetSelect : public Engine::Component {
public:
    Engine::Event<std::shared_ptr<const NoteSheet>> OnSelectNoteSheet;
    void SetNoteSheet(std::shared_ptr<const NoteSheet> noteSheet) { OnSelectNoteSheet.Invoke(std::move(noteSheet)); }
};

}  // namespace MusicalInstruments
