#pragma once
// A block of colour cells, all one colour, made when the brush is created; the neon painting keeps
// one beside its controller.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace NeonPaintingGame {

class Brush : public Engine::Component {
public:
    int m_Width = 100;  // cells
    int m_Height = 100;

    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }
    [[nodiscard]] const std::vector<Engine::Color>& Colors() const { return m_Color; }
    // Every cell takes the colour.
    void SetColor(Engine::Color colour);

    // Makes Width × Height white cells (a negative side counts as 0).
    void Awake() override;

private:
    std::vector<Engine::Color> m_Color;
};

}  // namespace NeonPaintingGame
