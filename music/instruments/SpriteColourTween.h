#pragma once
// A tween of a sprite renderer's colour (alpha included), with the default ease; it dies with the
// renderer.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

Engine::Tween SpriteColourTween(Engine::SpriteRenderer* sprite, Engine::Color to, float seconds);

}  // namespace MusicalInstruments
