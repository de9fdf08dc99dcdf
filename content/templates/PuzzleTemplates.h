#pragma once
// The jigsaw's templates: the piece ("Puzzle/PuzzlePart") and one carousel item per picture
// ("PuzzleMenu/Picture/<name>").
#include <string>

#include "content/kit/Skin.h"
#include "content/scenes/PuzzleArt.h"

namespace Content::Templates {

inline constexpr float PUZZLE_MENU_FRAME = 24;  // canvas units of white card around a carousel picture
// A carousel item's rect: the picture, its card and the card's shadow room.
inline constexpr Engine::Vector2 PUZZLE_MENU_ITEM_SIZE{Scenes::PUZZLE_PICTURE_SIZE.x + 2 * (PUZZLE_MENU_FRAME + Kit::SHADOW_PAD),
                                                       Scenes::PUZZLE_PICTURE_SIZE.y + 2 * (PUZZLE_MENU_FRAME + Kit::SHADOW_PAD)};

inline constexpr const char* PUZZLE_PART_TEMPLATE = "Puzzle/PuzzlePart";
// The pieces' (and so the board's) scale: pieces wait in the tray at 0.3, here 60% of full size.
inline constexpr float PUZZLE_PART_SCALE = 0.5f;
[[nodiscard]] std::string PuzzleMenuPictureTemplate(const char* name);

void RegisterPuzzleTemplates();

}  // namespace Content::Templates
