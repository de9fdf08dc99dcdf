#pragma once
// The finger template of the finger hints, "FingerTutorial/Prefabs/FingerPrefab": a friendly hand
// drawn in code, with a skeleton that carries every finger animation name.
#include <memory>

namespace Engine {
class Sprite;
}

namespace Content::Templates {
void RegisterFingerPrefab();
// The hand alone, its pivot at the fingertip, for games that move a finger of their own.
std::shared_ptr<Engine::Sprite> HandSprite();
}  // namespace Content::Templates
