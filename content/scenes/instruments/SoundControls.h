#pragma once
// The play-along pieces an instrument scene places beside its instrument, in its world: backing
// track buttons, sound buttons that change what the keys sound like, and the small sound toys (the
// bubble button and the pinwheel). All are round 2D buttons that a finger taps through their
// colliders.
#include <memory>
#include <span>
#include <string>

#include "content/scenes/instruments/InstrumentStage.h"

namespace MusicalInstruments {
class BackgroundMusicButton;
class BubbleButton;
class InstrumentSetSoundButton;
class InstrumentSoundSetter;
class SpiralButton;
}  // namespace MusicalInstruments

namespace Content::Instruments {

inline constexpr float TOGGLE = 1.3f;  // world units across a round 2D button
inline constexpr int BACKING_GROUP = 10;
inline constexpr int SOUND_GROUP = 1;

struct BackingTrack {
    const char* music;  // the track's sound name ("Backing Pop")
    Engine::Vector2 at;
    Engine::Color colour;  // of its note picture
};
// One button per track in one group: a tapped track plays three times over, or stops. `pressing`
// buttons press in while their track plays (the guitar's).
std::vector<MusicalInstruments::BackgroundMusicButton*> AddBackingTracks(const Stage& stage, Engine::Transform* parent,
                                                                         std::span<const BackingTrack> tracks,
                                                                         bool pressing = false);

struct SoundChoice {
    const char* bank;     // the bank it chooses ("Instruments/DrumsLatin")
    const char* picture;  // a picture of a thing
    Engine::Vector2 at;
};
// Sound buttons of one group for the keys of `sounds`; with none on the keys play `defaultBank`.
std::vector<MusicalInstruments::InstrumentSetSoundButton*> AddSoundButtons(const Stage& stage, Engine::Transform* parent,
                                                                           MusicalInstruments::InstrumentSoundSetter* sounds,
                                                                           const std::string& defaultBank,
                                                                           std::span<const SoundChoice> choices);

// A button that blows bubbles with a pop.
MusicalInstruments::BubbleButton* AddBubbleButton(const Stage& stage, Engine::Transform* parent, Engine::Vector2 at);
// A pinwheel on a stick that turns out and back with a twinkle when touched.
MusicalInstruments::SpiralButton* AddPinwheel(const Stage& stage, Engine::Transform* parent, Engine::Vector2 at);

}  // namespace Content::Instruments
