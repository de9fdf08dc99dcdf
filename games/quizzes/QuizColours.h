#pragma once
// What the quizzes share: when two colours count as the same, and draws that never loop on a
// palette with too few distinct colours.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Quizzes {

// The same colour: the squared differences of r, g, b and a add up to less than 9.9999994e-11.
[[nodiscard]] bool SameColour(Engine::Color a, Engine::Color b);
// A colour drawn uniformly from those of `colours` that differ from every colour of `avoid`;
// nothing when none does (drawing again and again until one differs would never end).
[[nodiscard]] std::optional<Engine::Color> DrawColourUnlike(const std::vector<Engine::Color>& colours,
                                                            const std::vector<Engine::Color>& avoid);
// Takes one colour equal to `c` out of `colours`, when there is one.
void RemoveColour(std::vector<Engine::Color>& colours, Engine::Color c);

}  // namespace Quizzes
