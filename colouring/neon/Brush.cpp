/*
 * Keeps a flat buffer sized once in Awake; SetColor refills it without resizing, so before Awake
 * it changes nothing.
 */
#include "colouring/neon/Brush.h"

#include <algorithm>

namespace NeonPaintingGame {

void Brush::Awake() {
    // Each side is clamped before the cast, since a negative int would become a huge size_t.
    m_Color.assign(static_cast<size_t>(std::max(0, m_Width)) * static_cast<size_t>(std::max(0, m_Height)),
                   Engine::Color::white());
}

void Brush::SetColor(Engine::Color colour) { std::fill(m_Color.begin(), m_Color.end(), colour); }

}  // namespace NeonPaintingGame
