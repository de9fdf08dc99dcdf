#pragma once
// Scene registry and loading.
//
// Scenes are registered by name with a C++ builder; the build index is the order of registration.
// Loads happen in the frame's scene step (the last step of a frame):
// - LoadScene: the scene is made in the scene step of the frame in which it was asked for.
// - LoadSceneAsync: progress 0 when asked; 0.9 after the next scene step; the scene is made and
//   activated in the first scene step after that in which allowSceneActivation is true, when
//   progress becomes 1 and isDone true. Asynchronous operations run one after another.
// A Single load unloads every loaded scene but the persistent one before the new one is made.
// Events: sceneUnloaded(scene) for each unloaded scene, then activeSceneChanged(old, new) and
// sceneLoaded(new, mode) once the new scene's objects have had Awake and OnEnable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

namespace SceneManager {
void Step();
}

class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return m_Progress; }
    [[nodiscard]] bool isDone() const { return m_Done; }
    [[nodiscard]] bool allowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }
    // Runs once when the operation is done (at once when it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    [[nodiscard]] Scene scene() const { return m_Scene; }

private:
    friend struct SceneRegistry;
    friend void SceneManager::Step();
    void Finish();
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowActivation = true;
    std::vector<std::function<void(AsyncOperation&)>> m_Completed;
    Scene m_Scene;
};

using SceneBuilder = std::function<void()>;  // creates the scene's objects; GameObject::Create puts them in it

namespace SceneManager {
void Register(std::string name, SceneBuilder builder);
[[nodiscard]] bool Exists(std::string_view name);
[[nodiscard]] int BuildIndexOf(std::string_view name);  // -1 when not registered
[[nodiscard]] int sceneCountInBuildSettings();
[[nodiscard]] std::string NameOfBuildIndex(int index);

[[nodiscard]] Scene GetActiveScene();
bool SetActiveScene(Scene scene);
[[nodiscard]] Scene GetSceneByName(std::string_view name);  // a loaded scene, or an invalid handle
[[nodiscard]] int sceneCount();                             // loaded scenes, without the persistent one
[[nodiscard]] Scene GetSceneAt(int index);
[[nodiscard]] Scene PersistentScene();

void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
// nullptr (and an error log) when the scene is not registered.
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
// An empty scene, loaded additively at once.
Scene CreateScene(std::string name);
// Loads at once, outside the frame (the first scene of the program, tests).
Scene LoadSceneImmediate(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

Event<Scene, Scene>& activeSceneChanged();
Event<Scene, LoadSceneMode>& sceneLoaded();
Event<Scene>& sceneUnloaded();

// The frame's scene step; called by the frame.
void Step();
}  // namespace SceneManager

}  // namespace Engine
