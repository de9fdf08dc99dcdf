#pragma once
// Built-in resources: files under content/Resources (installed beside the program), addressed by a
// path without extension, and templates (prefabs) made by registered builder functions.
// A missing resource answers empty and callers handle that.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class Transform;

namespace Resources {
void SetRoot(std::filesystem::path root);
[[nodiscard]] const std::filesystem::path& Root();

// The file for a resource path: the path itself, or the path with one of `extensions`.
[[nodiscard]] std::optional<std::filesystem::path> FindFile(std::string_view path, std::span<const std::string_view> extensions);
[[nodiscard]] std::optional<std::string> LoadText(std::string_view path);  // .txt .json .xml .csv .bytes
[[nodiscard]] std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
// Parsed JSON; a file that does not parse logs an error and answers empty.
[[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path);
// "<name>.json" in the persistent data folder, where a person may put their own, when it is there
// and parses (one that does not is a warning); else the resource `name`.
[[nodiscard]] std::optional<nlohmann::json> LoadJsonFromDataOrResource(std::string_view name);

// Templates: a builder makes the object tree under `parent` and returns its root.
using TemplateBuilder = std::function<GameObject*(Transform* parent)>;
void RegisterTemplate(std::string path, TemplateBuilder builder);
[[nodiscard]] bool HasTemplate(std::string_view path);
// Builds a copy of the template (inside a BuildScope); nullptr when there is no such template.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
void ClearTemplates();
}  // namespace Resources

// A new copy of an object that was made from a template; nullptr and an error otherwise.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace Engine
