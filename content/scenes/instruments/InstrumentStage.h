#pragma once
// What every instrument scene is built from: a camera that always shows the instrument's whole
// width, scenery behind it, the upper and lower parts that spread on squarer screens, the keys,
// the conductor with its playback, lesson and tap bursts, and the home, pause and listen buttons.
// World sizes are world units; the camera shows WORLD_WIDTH of them across (100 to a 1920-pixel
// screen's width).
//
// Index: the stage | pictures in the world | keys | the conductor | controls.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/Scenery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "music/notes/Tone.h"

namespace Engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MusicalInstruments {
class MelodyTask;
class MusicalInstrumentController;
class NoteInput;
class Congratulation;
}  // namespace MusicalInstruments

namespace Content::Instruments {

inline constexpr float WORLD_WIDTH = 19.2f;  // world units across the screen at any aspect

// ---- The stage ----------------------------------------------------------------------------

struct Stage {
    Engine::Camera* camera = nullptr;
    float pixelsPerUnit = 100;                // screen pixels per world unit on this screen
    Engine::RectTransform* canvas = nullptr;  // the kit canvas for the controls
    Engine::Transform* top = nullptr;         // moves up on squarer screens (decorations, flowers)
    Engine::Transform* down = nullptr;        // moves down on squarer screens (the instrument)
};
// The camera, the scenery, the canvas, the two parts under an AdaptivePiano (shifting `maxShift`
// world units at 4:3), and the small audio buffer the instruments ask for.
Stage MakeStage(const Kit::Scenery& scenery, float maxShift);

// ---- Pictures in the world ----------------------------------------------------------------

// A picture of `size` world units drawn by `paint` at this screen's pixels (`scale` is pixels per
// world unit), pivot at its centre, shown at that size at scale 1.
using Painter = std::function<void(Engine::Image& image, float scale)>;
std::shared_ptr<Engine::Sprite> WorldSprite(const Stage& stage, Engine::Vector2 size, const Painter& paint);
// A picture of a thing (Content::Kit::Picture) fitting a square of `side` world units.
std::shared_ptr<Engine::Sprite> WorldPicture(const Stage& stage, std::string_view name, float side);
// A white music note with a dark outline (♪, or ♫ when `beamed`), for tinting, in a square of `side`.
std::shared_ptr<Engine::Sprite> NoteSprite(const Stage& stage, bool beamed, float side);
// A soft round glow of `colour`, brightest in the middle, in a square of `side`.
std::shared_ptr<Engine::Sprite> GlowSprite(const Stage& stage, Engine::Color colour, float side);
// An object with a sprite renderer under `parent`, at a local position, drawn at `order`.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const std::string& name, Engine::Vector2 position,
                                  std::shared_ptr<Engine::Sprite> sprite, int order);

// ---- Keys ---------------------------------------------------------------------------------

// A key at a local position of `parent`: a box collider of `size`, the key input with its tone,
// and its two note players (the bank fills their clips). Its look is added by the scene.
MusicalInstruments::NoteInput* AddKey(Engine::Transform* parent, MusicalInstruments::Tone tone, Engine::Vector2 position,
                                      Engine::Vector2 size);

// ---- The conductor ------------------------------------------------------------------------

struct Conductor {
    std::vector<MusicalInstruments::NoteInput*> keys;
    std::string bank;                                              // sound bank resource ("Instruments/Piano")
    std::string melody;                                            // the melody it starts with ("Melodies/TwinkleTwinkle")
    MusicalInstruments::MelodyTask* lesson = nullptr;              // null: the base lesson, which accepts no note
    MusicalInstruments::Congratulation* congratulation = nullptr;  // null: chimes only, no bees
};
// The controller with its playback, melody relay, lesson and tap bursts; the bank loaded into the
// keys. A lesson of the melody starts when the scene first runs.
MusicalInstruments::MusicalInstrumentController* AddConductor(const Stage& stage, const Conductor& parts);

// ---- Controls -----------------------------------------------------------------------------

// Home (to the games menu) at the top left, pause at the top right, and the listen button (plays
// the melody, or stops it) beside the pause.
void AddControls(const Stage& stage, MusicalInstruments::MusicalInstrumentController* controller);

// Makes a picture on a control fill the control's middle, `margin` of its size in from each side,
// so it grows and shrinks with the control (tabs and choosers whose size shows their state).
void GrowWithParent(Engine::RectTransform* picture, float margin);

}  // namespace Content::Instruments
