#pragma once
// The shell's templates: the congratulation overlay ("Congratulation", with its bubble
// "Congratulation/Bubble") and the parental gate ("ParentCheckPopup"), and the bubble's shapes.
#include <memory>

#include "engine/render/Sprite.h"

namespace Content::Templates {

inline constexpr const char* BUBBLE_TEMPLATE = "Congratulation/Bubble";
inline constexpr const char* PARENT_GATE_TEMPLATE = "ParentCheckPopup";

// Registers the three templates; call at start-up beside the other templates.
void RegisterShellTemplates();
void RegisterCongratulation();
void RegisterParentGate();

// White shapes on a transparent ground, tinted by the image colour, drawn once.
std::shared_ptr<Engine::Sprite> DiscSprite();    // a full circle
std::shared_ptr<Engine::Sprite> BubbleSprite();  // a disc with a shine, mostly see-through

}  // namespace Content::Templates
