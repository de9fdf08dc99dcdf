#pragma once
// The sounds-of-the-world boards: "SOWInstruments", "SOWTransports", "SOWEnimals" and "SOWPets",
// eight pictures each that play their sound when tapped. The games menu does not list them; they
// open with the program's start-scene option.
namespace Content::Scenes {
void RegisterSoundsOfWorld();
}  // namespace Content::Scenes
