#pragma once
// Reading and writing RGBA PNG files for picture comparisons in tests.
#include <filesystem>
#include <optional>

#include "engine/image/Image.h"

namespace ZelqTest {
bool WritePng(const std::filesystem::path& path, const Engine::Image& image);
std::optional<Engine::Image> ReadPng(const std::filesystem::path& path);
}  // namespace ZelqTest
