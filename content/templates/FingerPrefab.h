#pragma once
// The finger template of the finger hints, "FingerTutorial/Prefabs/FingerPrefab": a friendly hand
// drawn in code, with a skeleton that carries every finger animation name.
namespace Content::Templates {
void RegisterFingerPrefab();
}  // namespace Content::Templates
