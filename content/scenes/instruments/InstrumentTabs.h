#pragma once
// The tab bar of the instrument scenes: a row of round picture tabs along the top, one for each
// instrument scene ("Piano", "Xylophone", "PianoPlayMelody", "Drums", "Flute", "FrenchHorn",
// "Guitar"). The tab of the scene it is in shows larger, ringed, and cannot be pressed; the others
// open their scene. A tab whose scene is not there does nothing.
#include <string_view>

namespace Engine {
class RectTransform;
}

namespace Content::Instruments {

// Under `canvas` (a kit canvas), for the scene named `scene`.
void AddInstrumentTabs(Engine::RectTransform* canvas, std::string_view scene);

}  // namespace Content::Instruments
