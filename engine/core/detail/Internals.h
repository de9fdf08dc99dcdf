#pragma once
// Engine-internal bookkeeping shared by the object model, the scene manager and the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Engine {

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

struct SceneRegistry {
    static SceneData* Get(int handle);
    static SceneData* Target();  // where new root objects go
    static void AddRoot(SceneData& scene, std::unique_ptr<GameObject> obj);
    static std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    static void UnloadNow(SceneData& scene);
    static void DestroyAll();
    static std::vector<SceneData*> Loaded();  // persistent scene included
};

struct Lifecycle {
    static void Refresh(Component* c);  // bring the component's Awake/OnEnable/OnDisable up to date
    static void RefreshTree(GameObject* go);
    static void RunPendingStarts();
    static void UpdateAll();
    static void LateUpdateAll();
    static void FixedUpdateAll();
    static void ForEachLive(const std::function<void(Component*)>& fn);
    static void DestroyNow(Object* obj);
    static void QueueDestroy(Object* obj, float delay);
    static void ProcessDestroyQueue();
    static int buildDepth;
    static void FlushPending();
    static void Guard(Component* c, const char* what, void (Component::*fn)());
};

// Observers told when a component stops being live or is destroyed (routines and tweens that it
// owns die with it).
struct ComponentObservers {
    using Fn = std::function<void(Component*)>;
    static int AddOnDisable(Fn fn);
    static int AddOnDestroy(Fn fn);
    static void NotifyDisable(Component* c);
    static void NotifyDestroy(Component* c);
};

void LogUncaught(const std::exception& e);

}  // namespace Engine
