#pragma once
// The maze's cell templates, one per location ("Maze/Cell/<location>"): a floor tile, the tile
// that lights up when traced, four walls on the cell's edges and a post on each corner.
#include <string>

#include "engine/core/Math.h"

namespace Content::Templates {

struct MazeLook {
    const char* name;     // the location
    Engine::Color floor;  // the corridor's ground
    Engine::Color lit;    // a traced cell
    Engine::Color wall;
    const char* post;  // a picture of content/Pictures.tsv on every corner
};
inline constexpr MazeLook MAZE_LOOKS[] = {
    {"Garden", {0.957f, 0.835f, 0.553f}, {1.00f, 0.95f, 0.45f}, {0.25f, 0.64f, 0.30f}, "blossom"},
    {"Space", {0.23f, 0.19f, 0.48f}, {1.00f, 0.61f, 0.92f}, {0.61f, 0.36f, 0.86f}, "star"},
    {"Snow", {0.93f, 0.96f, 1.00f}, {0.56f, 0.89f, 1.00f}, {0.50f, 0.72f, 0.91f}, "snowflake"},
};
// The largest scale a maze parent takes: cell pictures are made sharp for it.
inline constexpr float MAZE_CELL_SCALE = 1.9f;

[[nodiscard]] std::string MazeCellTemplate(const char* location);
void RegisterMazeTemplates();

}  // namespace Content::Templates
