#pragma once
// The piano lesson's melody chooser: a button that opens a card with a scrolling row of melodies
// (each a picture a child knows the song by), page dots under it and a close button. A tapped
// melody becomes the lesson's melody and its lesson starts; on the very first visit the row slides
// in to show that it scrolls.
#include "content/scenes/instruments/InstrumentStage.h"

namespace MusicalInstruments::MelodySelect {
class MelodySelectPanel;
}

namespace Content::Instruments {

MusicalInstruments::MelodySelect::MelodySelectPanel* AddMelodyChooser(
    const Stage& stage, MusicalInstruments::MusicalInstrumentController* controller);

}  // namespace Content::Instruments
