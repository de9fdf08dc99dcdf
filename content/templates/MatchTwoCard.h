#pragma once
// The memory pairs card, "MatchTwo/Card": the card with its tap area, animator and look, a root,
// and under a turning piece its shadow, back, face background and face picture. The game gives
// the sprites; the card is CARD_SIZE world units before its scale.
#include "engine/core/Math.h"

namespace Content::Templates {

inline constexpr const char* MATCH_TWO_CARD_TEMPLATE = "MatchTwo/Card";
inline constexpr Engine::Vector2 MATCH_TWO_CARD_SIZE{1.0f, 1.25f};

void RegisterMatchTwoCard();

}  // namespace Content::Templates
