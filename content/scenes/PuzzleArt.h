#pragma once
// The jigsaw's pictures and the pictures its scenes make in code.
#include <memory>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Engine {
class Sprite;
}

namespace Content::Scenes {

// A picture of the jigsaw: its art (content/art/puzzles/<name>.svg) and the voice that names it.
struct PuzzlePicture {
    const char* name;
    const char* voice;
};
inline constexpr PuzzlePicture PUZZLE_PICTURES[] = {
    {"Farm", "puzzle_farm"},     {"Sea", "puzzle_sea"},     {"Space", "puzzle_space"},   {"Garden", "puzzle_garden"},
    {"Castle", "puzzle_castle"}, {"Train", "puzzle_train"}, {"Winter", "puzzle_winter"}, {"Balloon", "puzzle_balloon"},
};
// Canvas units of a picture in the menu and on the board: its art's own size.
inline constexpr Engine::Vector2 PUZZLE_PICTURE_SIZE{960, 720};

// The picture made for this screen: one picture pixel to a screen pixel at PUZZLE_PICTURE_SIZE.
[[nodiscard]] std::shared_ptr<Engine::Sprite> PuzzlePictureSprite(const char* name);

// The knob of a top edge in cutting-grid pixels (a cell is 264): a round head on a short neck,
// pointing up from row 0, white with soft edges; only its alpha is used.
[[nodiscard]] Engine::Image DrawPuzzleKnob();

}  // namespace Content::Scenes
