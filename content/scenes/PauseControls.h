#pragma once
// The grown-ups' pause of a game scene: a round pause button, and the pause panel it opens over a
// dimmed screen. Escape (the back key) opens and closes it too; a tap on the big play button or on
// the dimmed screen resumes.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Content::Scenes {

// The button pinned to the canvas's top-right corner, its centre at `fromCorner` canvas units from
// it (x negative, y negative), and the panel over the whole canvas (a kit canvas).
void AddPauseControls(Engine::RectTransform* canvas, Engine::Vector2 fromCorner, float diameter);

// A game's two corners: a home button at the top-left that leads to the games menu, in
// `homeColour`, and the pause at the top-right.
void AddGameCorners(Engine::RectTransform* canvas, Engine::Color homeColour);

}  // namespace Content::Scenes
