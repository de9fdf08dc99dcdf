#include "content/scenes/PuzzleArt.h"

#include <string>

#include "content/kit/Kit.h"

namespace Content::Scenes {

std::shared_ptr<Engine::Sprite> PuzzlePictureSprite(const char* name) {
    return Kit::Art(std::string("puzzles/") + name, PUZZLE_PICTURE_SIZE);
}

Engine::Image DrawPuzzleKnob() {
    // 100 x 70 leaves room for two holes of one piece to pass each other in its corners.
    constexpr int W = 100, H = 70;
    Engine::Image knob(W, H, {255, 255, 255, 0});
    Draw::Paint(knob, Palette::White, [](float x, float y) {
        const float head = Draw::Circle(x, y, {50, 42}, 27);
        // The neck runs below the bottom row so the knob meets the piece full width.
        const float neck = Draw::RoundedBox(x, y, 50, 8, 17, 24, 6);
        return Draw::Union(head, neck);
    });
    return knob;
}

}  // namespace Content::Scenes
