#pragma once
// The shell's templates: the congratulation overlay ("Congratulation", with its bubble
// "Congratulation/Bubble") and the parental gate ("ParentCheckPopup"), and the flat shapes drawn by
// code that they and the boot scene share.
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"

namespace Content::Templates {

inline constexpr const char* BUBBLE_TEMPLATE = "Congratulation/Bubble";
inline constexpr const char* PARENT_GATE_TEMPLATE = "ParentCheckPopup";

// Registers the three templates; call at start-up beside the other templates.
void RegisterShellTemplates();
void RegisterCongratulation();
void RegisterParentGate();

// A white shape on a transparent ground, tinted by the image colour. `inside` gives the signed
// distance in pixels from (x, y) (pixel centres, y up) to the shape's edge, negative inside; the
// edge is softened over one pixel.
using ShapeDistance = std::function<float(float x, float y)>;
std::shared_ptr<Engine::Sprite> ShapeSprite(int width, int height, const ShapeDistance& distance);
// Cached shapes.
std::shared_ptr<Engine::Sprite> RoundedRectSprite();  // 256×256, corners of radius 48, for panels and bars
std::shared_ptr<Engine::Sprite> DiscSprite();         // a full circle
std::shared_ptr<Engine::Sprite> RingSprite();         // a thick circle line, for round progress
std::shared_ptr<Engine::Sprite> BubbleSprite();       // a disc with a shine, mostly see-through
std::shared_ptr<Engine::Sprite> StarSprite();         // a five-pointed star
std::shared_ptr<Engine::Sprite> CheckSprite();        // a tick, for "done"
std::shared_ptr<Engine::Sprite> ReplaySprite();       // a circular arrow, for "again"
std::shared_ptr<Engine::Sprite> CrossSprite();        // an X, for "close"

}  // namespace Content::Templates
