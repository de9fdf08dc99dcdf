#pragma once
// What every fuzz program shares: the engine brought up once with fresh folders of its own (each
// fuzzing process gets its own, so parallel runs never share a file), the log kept off the console,
// and a way to put the input where a reader expects its file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ZelqFuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelq-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The engine with fresh data and cache folders, no preferences loaded, a quiet log. libFuzzer ends
// with exit(), so a program keeps no engine objects alive between inputs.
inline void Start() {
    Engine::Log::SetPrintToStderr(false);
    Engine::EngineOptions o;
    o.dataFolder = Folder() / "data";
    o.cacheFolder = Folder() / "cache";
    o.loadPreferences = false;
    std::filesystem::create_directories(o.dataFolder);
    std::filesystem::create_directories(o.cacheFolder);
    Engine::Initialize(o);
}

// The input as the file `name` of the persistent data folder.
inline void WriteDataFile(std::string_view name, std::span<const uint8_t> bytes) {
    std::ofstream out(Engine::Application::persistentDataPath() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace ZelqFuzz
