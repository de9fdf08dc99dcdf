#pragma once
// Pictures for scenes, by name: hand-drawn SVG art rasterised at build time (content/art/, by
// tools/art) and pictures of things from the colour picture font (content/Pictures.tsv, by
// tools/pictures). Each is made at the size it is shown on this screen, so nothing is scaled up in
// stair-steps. Sprites are shared while something shows them and made again when asked after.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Sprite;
}

namespace Content::Kit {

// Screen pixels per canvas unit on a kit canvas (Skin.h MakeCanvas) for the current window: the
// 1920×1080 design area always fits whole. 1 on a 1920×1080 screen.
[[nodiscard]] float PixelScale();

// SVG art by its path under content/art without ".svg" ("logos/Horn"), at the size its file
// declares (canvas units at 1080p). Null, and one warning, when there is no such art.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Art(std::string_view name);
// The same art made to fit inside `size` canvas units, keeping its shape: show it with
// preserveAspect or in a rect of the art's own proportions.
// `scale` is the pixels per unit of the canvas it is shown on (Skin.h ScaleOf), PixelScale() for a
// kit canvas.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Art(std::string_view name, Engine::Vector2 size, float scale = PixelScale());

// A picture of a thing by its name in content/Pictures.tsv ("cat", "apple", "fire-engine"), made
// to fit a square of `side` canvas units (the font draws them 136×128; use up to about 256). A name
// the font lacks is looked for as art under content/art/pictures/. Null, and one warning, when
// neither has it.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Picture(std::string_view name, float side = 128, float scale = PixelScale());
[[nodiscard]] bool HasPicture(std::string_view name);
// The names of the pictures of one kind ("animal", "fruit", "vehicle", ...; see the table), in the
// table's order; every picture when `kind` is empty.
[[nodiscard]] std::vector<std::string> PictureNames(std::string_view kind = {});

}  // namespace Content::Kit
