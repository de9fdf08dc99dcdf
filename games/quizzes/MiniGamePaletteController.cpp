/*
 * Lets the child mix palette colours towards a sample and scores the result. NextQuestion builds
 * the sample with the same Mix that MixColor applies to the child's presses, so both follow one
 * rule. Each press updates the result image, then CheckColorsForMatch measures its distance from
 * the sample, shows the percentage and may open the success panel. White stands for a mix not yet
 * begun, which is why a new question resets the mix to it.
 */
#include "games/quizzes/MiniGamePaletteController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/quizzes/QuizColours.h"

namespace {
const Engine::Color WHITE{1, 1, 1, 1};
constexpr float FARTHEST = 1.73f;    // about the distance from black to white; the float, not the decimal
// A match over 85 needs a distance below about 0.26, since 15% of 1.73 is 0.2595.
constexpr double SUCCESS_AT = 85.0;  // per cent, exclusive
}  // namespace

// Linear: distance 0 gives 100 and 0.173 gives 90. Black against white, about 1.732, comes out
// slightly below zero, which PercentText still shows as "00%".
double MiniGamePaletteController::MatchFor(double distance) { return 100.0 - 100.0 * distance / static_cast<double>(FARTHEST); }

// Only the display is rounded: 84.5 reads "85%" but does not pass the success test, which uses the
// unrounded match. 7 reads "07%".
std::string MiniGamePaletteController::PercentText(double match) {
    // Halves away from zero, as the number format the text was made for rounds them.
    return fmt::format("{:02}%", static_cast<long long>(std::round(match)));
}

void MiniGamePaletteController::Start() {
    if (auto* result = ResultImage.Get()) _currentColor = result->color();
    NextQuestion();
}

void MiniGamePaletteController::NextQuestion() {
    if (auto* result = ResultImage.Get()) result->SetColor(WHITE);
    _currentColor = WHITE;
    if (auto* text = Percentage.Get()) text->SetText("");
    if (Colors.empty()) {
        Engine::Log::Warning("Palette quiz: no colours to mix");
        return;
    }
    const auto draw = [this] { return Engine::Random::Range(0, static_cast<int>(Colors.size())); };
    Engine::Color sample = Colors[static_cast<size_t>(draw())];
    // Each step halves what came before. With MixCount 3 and no white on the way, the four draws
    // weigh 1/8, 1/8, 1/4 and 1/2; a colour may be drawn more than once.
    for (int i = 0; i < MixCount; ++i) sample = Mix(draw(), sample);
    if (auto* t = TemplateImage.Get()) t->SetColor(sample);
}

// The index is not checked here, so callers must pass a valid one. White is replaced rather than
// averaged: red pressed on white gives red, then blue gives (0.5, 0, 0.5). The result is opaque
// whatever the palette's alpha.
Engine::Color MiniGamePaletteController::Mix(int ind, Engine::Color col) const {
    const Engine::Color c = Colors[static_cast<size_t>(ind)];
    if (Quizzes::SameColour(col, WHITE)) return {c.r, c.g, c.b, 1};
    return {(col.r + c.r) / 2, (col.g + c.g) / 2, (col.b + c.b) / 2, 1};
}

void MiniGamePaletteController::MixColor(int ind) {
    if (ind < 0 || ind >= static_cast<int>(Colors.size())) return;
    _currentColor = Mix(ind, _currentColor);
    // Must come before the check, which reads the mix back from this image when there is one.
    if (auto* result = ResultImage.Get()) result->SetColor(_currentColor);
    CheckColorsForMatch();
}

void MiniGamePaletteController::CheckColorsForMatch() {
    const Engine::Color a = TemplateImage ? TemplateImage->color() : WHITE;
    const Engine::Color b = ResultImage ? ResultImage->color() : _currentColor;
    // Alpha is left out, so only the visible hue and brightness count.
    const double dr = static_cast<double>(a.r) - b.r, dg = static_cast<double>(a.g) - b.g, db = static_cast<double>(a.b) - b.b;
    const double d = std::sqrt(dr * dr + dg * dg + db * db);
    Engine::Log::Message(fmt::format("{}", d));
    m_LastMatch = MatchFor(d);
    if (auto* text = Percentage.Get()) text->SetText(PercentText(m_LastMatch));
    if (m_LastMatch > SUCCESS_AT)
        if (auto* panel = SuccesPanel.Get()) panel->SetActive(true);
}
