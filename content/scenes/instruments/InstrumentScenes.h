#pragma once
// The instrument scenes: "Piano" (play freely, listen to a melody with the bees), "Xylophone", and
// "PianoPlayMelody" (the piano lesson with its flowers). Each registers under its name.
namespace Content::Scenes {
void RegisterPiano();
void RegisterXylophone();
void RegisterPianoPlayMelody();
}  // namespace Content::Scenes
