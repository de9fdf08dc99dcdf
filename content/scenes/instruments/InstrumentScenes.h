#pragma once
// The instrument scenes: "Piano" (play freely, listen to a melody with the bees), "Xylophone", and
// "PianoPlayMelody" (the piano lesson with its flowers). Each registers under its name.
namespace Content::Scenes {
void RegisterPiano();
void RegisterXylophone();
void RegisterPianoPlayMelody();
// "Drums" (a drum kit to play along with backing tracks) and "Flute" (with its equalizer).
void RegisterDrums();
void RegisterFlute();
}  // namespace Content::Scenes
