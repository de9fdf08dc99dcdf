#pragma once
// A scene handle. Scenes are made by registered C++ builders; the handle stays comparable after its
// scene is unloaded, when it reads as not loaded.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : m_Handle(handle) {}

    [[nodiscard]] int handle() const { return m_Handle; }
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] std::string name() const;
    [[nodiscard]] int buildIndex() const;  // -1 for scenes made at run time and the persistent scene
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] int rootCount() const;

    bool operator==(const Scene&) const = default;

private:
    int m_Handle = 0;
};

}  // namespace Engine
