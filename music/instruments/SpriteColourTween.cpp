/*
 * Builds a colour tween whose getter and setter reach the sprite through a Ref they both copy, not
 * through the raw pointer.
 */
#include "music/instruments/SpriteColourTween.h"

#include "engine/render/SpriteRenderer.h"

namespace MusicalInstruments {

Engine::Tween SpriteColourTween(Engine::SpriteRenderer* sprite, Engine::Color to, float seconds) {
    Engine::Ref<Engine::SpriteRenderer> ref = sprite;
    return Engine::Tween::To<Engine::Color>([ref] { return ref ? ref->color : Engine::Color{}; },
                                            [ref](Engine::Color c) {
                                                // Once the renderer is gone, a late step writes
                                                // nothing.
                                                if (auto* r = ref.Get()) r->color = c;
                                            },
                                            to, seconds, sprite);
}

}  // namespace MusicalInstruments
