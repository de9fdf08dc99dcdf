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
inline constexpr Color Outline{0.180f, 0.165f, 0.227f};  // #2E2A3A: line art, outlines and text
inline constexpr Color Black{0, 0, 0};

// Scenery: skies run from SkyTop down to SkyBottom at the horizon.
inline constexpr Color SkyTop{0.486f, 0.784f, 1.000f};     // #7CC8FF
inline constexpr Color SkyBottom{0.851f, 0.949f, 1.000f};  // #D9F2FF
inline constexpr Color Grass{0.424f, 0.796f, 0.373f};      // #6CCB5F
inline constexpr Color GrassDark{0.310f, 0.686f, 0.275f};  // #4FAF46
inline constexpr Color Sand{0.957f, 0.835f, 0.553f};       // #F4D58D
inline constexpr Color Water{0.310f, 0.702f, 0.910f};      // #4FB3E8
inline constexpr Color Shadow{0, 0, 0, 0.20f};             // soft shadows under raised things
}  // namespace Content::Palette
