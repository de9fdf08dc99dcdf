#pragma once
// Colour mixing: a sample made of a few palette colours, and the palette; each press mixes the
// pressed colour into the child's mix (the first press takes it as it is). The match is shown in
// per cent and over 85 shows the success panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

class MiniGamePaletteController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> TemplateImage;  // the colour to reach
    Engine::Ref<Engine::UI::Image> ResultImage;    // the mix
    Engine::Ref<Engine::UI::Text> Percentage;
    std::vector<Engine::Color> Colors;  // the palette
    Engine::Ref<Engine::GameObject> SuccesPanel;
    int MixCount = 3;  // palette colours mixed into the sample after the first

    [[nodiscard]] Engine::Color CurrentColor() const { return _currentColor; }
    [[nodiscard]] double LastMatch() const { return m_LastMatch; }

    // The match in per cent for a distance d between two colours in r, g, b (0 to about 1.73).
    [[nodiscard]] static double MatchFor(double distance);
    // "00%": the match to the nearest whole number, at least two digits.
    [[nodiscard]] static std::string PercentText(double match);

    void NextQuestion();
    void MixColor(int ind);
    [[nodiscard]] Engine::Color Mix(int ind, Engine::Color col) const;
    void CheckColorsForMatch();

    void Start() override;

private:
    Engine::Color _currentColor{1, 1, 1, 1};
    double m_LastMatch = 0;
};
