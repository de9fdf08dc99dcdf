#pragma once
// A marker a location's scene objects carry; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace MathTwoGames {
class MatchTwoInitLocation : public Engine::Component {};
}  // namespace MathTwoGames
