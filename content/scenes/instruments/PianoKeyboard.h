#pragma once
// The piano of the "Piano" and "PianoPlayMelody" scenes: eight big bright keys from C4 to C5 in a
// row on a wooden body, a bee on each key, and the bees' celebration.
#include <vector>

#include "content/scenes/instruments/InstrumentStage.h"

namespace MusicalInstruments {
class Congratulation;
class NoteInput;
class PianoButtonInputView;
}  // namespace MusicalInstruments

namespace Content::Instruments {

struct PianoLayout {
    float keysTop = 0.6f;  // world units, in the stage's lower part
    float keysBottom = -3.4f;
};

struct PianoKeyboard {
    std::vector<MusicalInstruments::NoteInput*> keys;
    std::vector<MusicalInstruments::PianoButtonInputView*> views;
    MusicalInstruments::Congratulation* congratulation = nullptr;
};

PianoKeyboard AddPianoKeyboard(const Stage& stage, const PianoLayout& layout);

}  // namespace Content::Instruments
