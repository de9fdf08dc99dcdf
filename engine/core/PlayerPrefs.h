#pragma once
// The preference store: typed values (int, float, string) under string keys, kept in one file in
// the persistent data folder. Saving writes a temporary file and renames it over the old one, so a
// crash never leaves a half-written store; a damaged file is logged, kept aside and replaced by an
// empty store.
#include <string>
#include <string_view>

namespace Engine::PlayerPrefs {
inline constexpr const char* FILE_NAME = "PlayerPrefs.json";

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
// The stored value, or `defaultValue` when the key is absent or holds another type.
[[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0);
[[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f);
[[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "");
[[nodiscard]] bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes the store to its file; returns false (and logs) when that fails.
bool Save();
// Reads the store from the persistent data folder; called at start.
void Load();
[[nodiscard]] int SaveCount();  // saves since start, for diagnostics and tests
}  // namespace Engine::PlayerPrefs
