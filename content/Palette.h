#pragma once
// The one palette of the whole application: bright, saturated colours for children, plus white,
// black and greys. Scenes and templates take their colours from here.
#include "engine/core/Math.h"

namespace Content::Palette {
using Engine::Color;
inline constexpr Color Red{0.94f, 0.27f, 0.27f};
inline constexpr Color Orange{0.98f, 0.57f, 0.16f};
inline constexpr Color Yellow{1.00f, 0.84f, 0.20f};
inline constexpr Color Lime{0.62f, 0.85f, 0.22f};
inline constexpr Color Green{0.20f, 0.72f, 0.38f};
inline constexpr Color Teal{0.11f, 0.71f, 0.68f};
inline constexpr Color Sky{0.35f, 0.75f, 0.98f};
inline constexpr Color Blue{0.22f, 0.45f, 0.90f};
inline constexpr Color Indigo{0.36f, 0.32f, 0.80f};
inline constexpr Color Violet{0.60f, 0.36f, 0.86f};
inline constexpr Color Pink{0.98f, 0.46f, 0.70f};
inline constexpr Color Magenta{0.86f, 0.20f, 0.58f};
inline constexpr Color Brown{0.55f, 0.36f, 0.22f};
inline constexpr Color Peach{1.00f, 0.78f, 0.62f};
inline constexpr Color Mint{0.66f, 0.93f, 0.80f};
inline constexpr Color Lavender{0.80f, 0.76f, 0.98f};
inline constexpr Color White{1, 1, 1};
inline constexpr Color Cream{0.99f, 0.97f, 0.91f};  // the light background of every screen
inline constexpr Color LightGrey{0.85f, 0.85f, 0.87f};
inline constexpr Color Grey{0.55f, 0.55f, 0.58f};
inline constexpr Color DarkGrey{0.25f, 0.25f, 0.28f};
inline constexpr Color Outline{0.13f, 0.12f, 0.16f};  // line art and text
inline constexpr Color Black{0, 0, 0};
}  // namespace Content::Palette
