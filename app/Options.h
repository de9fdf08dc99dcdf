#pragma once
// Command-line options of the program.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // run this many frames, then quit
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    std::filesystem::path resourcesFolder;
    int width = 1280;
    int height = 720;
    std::string scene;  // open this registered scene instead of the settings' first scene
    bool development = false;
    bool help = false;
    std::string error;  // set when the command line could not be read
};

Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace App
