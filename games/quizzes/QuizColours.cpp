/*
 * Compares colours with a small tolerance and uses that one test both to draw from a list and to
 * remove from it. A caller can draw a colour and then remove it from its own list to avoid dealing
 * it twice.
 */
#include "games/quizzes/QuizColours.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Quizzes {

// A lone channel may differ by just under 0.00001; one step of an 8-bit channel, about 0.0039,
// already makes a different colour.
bool SameColour(Engine::Color a, Engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

std::optional<Engine::Color> DrawColourUnlike(const std::vector<Engine::Color>& colours,
                                              const std::vector<Engine::Color>& avoid) {
    // Duplicates are kept, so a colour listed twice is twice as likely. An empty avoid list lets
    // every colour through.
    std::vector<Engine::Color> fit;
    for (Engine::Color c : colours)
        if (std::none_of(avoid.begin(), avoid.end(), [c](Engine::Color a) { return SameColour(a, c); })) fit.push_back(c);
    if (fit.empty()) return std::nullopt;
    return fit[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(fit.size())))];
}

void RemoveColour(std::vector<Engine::Color>& colours, Engine::Color c) {
    // Only the first match goes; further copies stay available.
    auto it = std::find_if(colours.begin(), colours.end(), [c](Engine::Color x) { return SameColour(x, c); });
    if (it != colours.end()) colours.erase(it);
}

}  // namespace Quizzes
