/*
 * Holds all scene data in one shared state and hands out Scene values that carry just an integer
 * handle, looked up again on each use. Load and unload requests are checked when made and then
 * queued; Step carries them out, unloads first, then loads in the order asked. Queued and
 * immediate loads both end in MakeScene, which unloads the old scenes, runs the builder and raises
 * the events. A scene owns its root objects, so moving one means taking its unique_ptr out with
 * TakeRoot and handing it on, as AddRoot does for a new scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/detail/Internals.h"
#include "engine/system/Memory.h"

namespace Engine {
namespace {

struct Registered {
    std::string name;
    SceneBuilder builder;
};

struct PendingLoad {
    // The name is kept and looked up again at load time, because a pointer into the registry would
    // not survive a Register that grows the vector.
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    // Stays 0 until a Step finds this asynchronous load at the head of the queue, then becomes 1.
    int stepsSeen = 0;
};
struct PendingUnload {
    int handle;
    std::shared_ptr<AsyncOperation> op;
};

struct State {
    // The position in this vector is the build index, so entries must not be reordered or removed
    // one by one.
    std::vector<Registered> registry;
    // Walks go in handle order, which is the order of creation. The unique_ptr keeps each
    // SceneData at a fixed address while the map changes.
    std::map<int, std::unique_ptr<SceneData>> scenes;
    // Starts at 1 so that 0 can mean "no scene" in the three fields below.
    int nextHandle = 1;
    int persistent = 0;
    int active = 0;
    int building = 0;  // scene whose builder runs; new roots go there
    std::deque<PendingLoad> loads;
    std::vector<PendingUnload> unloads;
    Event<Scene, Scene> activeChanged;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    std::map<int, std::string> unloadedNames;  // handles stay readable after their scene is gone
};
State& S() {
    static State s;
    return s;
}

// The returned reference points into the map's own data and dies when the scene is erased. The
// scene counts as loaded from here on, even before its builder has run.
SceneData& NewScene(std::string name, int buildIndex) {
    auto& s = S();
    auto data = std::make_unique<SceneData>();
    data->handle = s.nextHandle++;
    data->name = std::move(name);
    data->buildIndex = buildIndex;
    data->loaded = true;
    SceneData& ref = *data;
    s.scenes[ref.handle] = std::move(data);
    return ref;
}

// Made on first need and then found by its stored handle.
SceneData& Persistent() {
    auto& s = S();
    if (!s.persistent) s.persistent = NewScene("DontDestroyOnLoad", -1).handle;
    return *s.scenes[s.persistent];
}

const Registered* FindRegistered(std::string_view name) {
    for (auto& r : S().registry)
        if (r.name == name) return &r;
    return nullptr;
}

void LogMissing(std::string_view name) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings");
}

void SetActive(int handle) {
    auto& s = S();
    if (s.active == handle) return;
    Scene old(s.active);
    // Set before the event, so a listener that asks for the active scene gets the new one.
    s.active = handle;
    s.activeChanged.Invoke(old, Scene(handle));
}

// Makes the scene: unloads the others for a single load, runs the builder, activates.
Scene MakeScene(const Registered& reg, LoadSceneMode mode) {
    auto& s = S();
    // Saved now because UnloadNow below may hand the active role on or set it to 0.
    int previousActive = s.active;
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first, as UnloadNow erases from the map being walked.
        std::vector<int> toUnload;
        for (auto& [h, d] : s.scenes)
            if (h != s.persistent && d->loaded) toUnload.push_back(h);
        for (int h : toUnload) SceneRegistry::UnloadNow(*s.scenes[h]);
    }
    // Works just for a reference to the registry's own element; a copy would give a meaningless
    // index.
    int index = static_cast<int>(&reg - s.registry.data());
    SceneData& data = NewScene(reg.name, index);
    Scene scene(data.handle);
    {
        // Saved and put back, so a builder that loads another scene at once gets its own scene
        // back as the target for later roots.
        int prevBuilding = s.building;
        s.building = data.handle;
        BuildScope scope;
        try {
            if (reg.builder) reg.builder();
        } catch (const std::exception& e) {
            // A builder that throws leaves its scene in place with whatever it had made, and the
            // load still activates and reports it.
            LogUncaught(e);
        }
        s.building = prevBuilding;
    }
    if (mode == LoadSceneMode::Single || s.active == 0) {
        // The change is reported from the scene that was active before the load, even when the
        // load has unloaded it already.
        s.active = previousActive;
        // With scene 3 alone and active, a Single load that makes scene 5 has set active to 0 by
        // now; restoring 3 first makes the event say (3, 5) rather than (0, 5).
        SetActive(data.handle);
    }
    s.loaded.Invoke(scene, mode);
    // What the scenes unloaded above held is free now; the new one is built.
    System::ReturnFreedMemory();
    return scene;
}

}  // namespace

// ---- Scene handle ----------------------------------------------------------------------------

bool Scene::IsValid() const { return SceneRegistry::Get(m_Handle) != nullptr; }
bool Scene::isLoaded() const {
    auto* d = SceneRegistry::Get(m_Handle);
    return d && d->loaded;
}
std::string Scene::name() const {
    if (auto* d = SceneRegistry::Get(m_Handle)) return d->name;
    auto it = S().unloadedNames.find(m_Handle);
    return it != S().unloadedNames.end() ? it->second : std::string();
}
// An unloaded scene also answers -1, since its name is remembered but its index is not.
int Scene::buildIndex() const {
    auto* d = SceneRegistry::Get(m_Handle);
    return d ? d->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = SceneRegistry::Get(m_Handle))
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}
int Scene::rootCount() const {
    auto* d = SceneRegistry::Get(m_Handle);
    return d ? static_cast<int>(d->roots.size()) : 0;
}

// ---- Registry internals ------------------------------------------------------------------------

SceneData* SceneRegistry::Get(int handle) {
    auto& s = S();
    // The test for a nonzero handle matters while no persistent scene exists: 0 would equal 0, and
    // operator[] would insert an empty entry.
    if (handle == s.persistent && handle) return s.scenes[handle].get();
    auto it = s.scenes.find(handle);
    return it == s.scenes.end() ? nullptr : it->second.get();
}

// Picks the scene for new roots: the one being built, else the active one, else a fresh empty one.
// It can therefore create a scene and raise the active-scene event.
SceneData* SceneRegistry::Target() {
    auto& s = S();
    if (s.building)
        if (auto* d = Get(s.building)) return d;
    if (auto* d = Get(s.active); d && d->loaded) return d;
    // No scene yet: an empty one becomes active, as a program always has an active scene.
    SceneData& data = NewScene("Untitled", -1);
    SetActive(data.handle);
    return &data;
}

void SceneRegistry::AddRoot(SceneData& scene, std::unique_ptr<GameObject> obj) {
    obj->m_SceneHandle = scene.handle;
    obj->m_Parent = nullptr;
    scene.roots.push_back(std::move(obj));
}

// Hands ownership to the caller, so dropping the result destroys the object. Null means the scene
// is gone or the object is not one of its roots.
std::unique_ptr<GameObject> SceneRegistry::TakeRoot(GameObject* obj) {
    SceneData* d = Get(obj->m_SceneHandle);
    if (!d) return nullptr;
    auto it = std::find_if(d->roots.begin(), d->roots.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == d->roots.end()) return nullptr;
    auto owned = std::move(*it);
    d->roots.erase(it);
    return owned;
}

// The argument is destroyed by the erase below, so neither this method nor its caller may use the
// reference after that.
void SceneRegistry::UnloadNow(SceneData& scene) {
    auto& s = S();
    // Destroy roots one by one; OnDestroy may create or destroy others.
    while (!scene.roots.empty()) Lifecycle::DestroyNow(scene.roots.back().get());
    // Cleared before the search and the event, so this scene cannot be picked as its own successor
    // and listeners see it as not loaded.
    scene.loaded = false;
    Scene handle(scene.handle);
    s.unloadedNames[scene.handle] = scene.name;
    // -1 means another scene is active and nothing changes; 0 means this one was active and no
    // other is left; a positive value is the successor. With 2, 3 and 5 loaded and 3 active,
    // unloading 3 picks 2, the lowest handle.
    int next = -1;
    if (s.active == scene.handle) {
        next = 0;
        for (auto& [h, d] : s.scenes)
            if (h != s.persistent && d->loaded) {
                next = h;
                break;
            }
    }
    // Raised before the erase, so the handle still finds its data during the event.
    s.unloaded.Invoke(handle);
    s.scenes.erase(scene.handle);
    // Another loaded scene takes over as the active one; with none left the next load activates.
    if (next > 0) SetActive(next);
    else if (next == 0) s.active = 0;
}

void SceneRegistry::DestroyAll() {
    auto& s = S();
    std::vector<int> handles;
    // Copied first, since destroying objects runs their code, which could change the map; each
    // handle is looked up again for the same reason.
    for (auto& [h, d] : s.scenes) handles.push_back(h);
    for (int h : handles) {
        auto it = s.scenes.find(h);
        if (it == s.scenes.end()) continue;
        while (!it->second->roots.empty()) Lifecycle::DestroyNow(it->second->roots.back().get());
    }
    s.scenes.clear();
    s.persistent = 0;
    s.active = 0;
    s.building = 0;
    s.loads.clear();
    s.unloads.clear();
}

// Includes the persistent scene, unlike sceneCount.
std::vector<SceneData*> SceneRegistry::Loaded() {
    std::vector<SceneData*> out;
    for (auto& [h, d] : S().scenes)
        if (d->loaded) out.push_back(d.get());
    return out;
}

// ---- AsyncOperation --------------------------------------------------------------------------

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
    // An exception from the callback reaches the caller here, whereas Finish logs it and goes on
    // with the next.
    if (m_Done) {
        cb(*this);
        return;
    }
    m_Completed.push_back(std::move(cb));
}

void AsyncOperation::Finish() {
    m_Progress = 1.0f;
    m_Done = true;
    // The done flag is already set and the list moved out, so a callback that registers another
    // has it run at once instead of growing the list being walked.
    auto cbs = std::move(m_Completed);
    for (auto& cb : cbs) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    }
}

// ---- SceneManager --------------------------------------------------------------------------------

namespace SceneManager {

void Register(std::string name, SceneBuilder builder) {
    auto& reg = S().registry;
    for (auto& r : reg)
        if (r.name == name) {
            // Registering a known name replaces the builder in place, so its build index stays the
            // same.
            r.builder = std::move(builder);
            return;
        }
    reg.push_back({std::move(name), std::move(builder)});
}
bool Exists(std::string_view name) { return FindRegistered(name) != nullptr; }
int BuildIndexOf(std::string_view name) {
    auto* r = FindRegistered(name);
    return r ? static_cast<int>(r - S().registry.data()) : -1;
}
int sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }
std::string NameOfBuildIndex(int index) {
    auto& reg = S().registry;
    return index >= 0 && index < static_cast<int>(reg.size()) ? reg[static_cast<size_t>(index)].name : std::string();
}

// Because this goes through Target, it answers the scene under construction while a builder runs.
Scene GetActiveScene() { return Scene(SceneRegistry::Target()->handle); }
bool SetActiveScene(Scene scene) {
    auto* d = SceneRegistry::Get(scene.handle());
    if (!d || !d->loaded || scene.handle() == S().persistent) return false;
    SetActive(scene.handle());
    return true;
}
Scene GetSceneByName(std::string_view name) {
    // When several loaded scenes share the name, the oldest one wins.
    for (auto& [h, d] : S().scenes)
        if (d->loaded && d->name == name && h != S().persistent) return Scene(h);
    return {};
}
int sceneCount() {
    int n = 0;
    for (auto& [h, d] : S().scenes)
        if (d->loaded && h != S().persistent) ++n;
    return n;
}
Scene GetSceneAt(int index) {
    int n = 0;
    for (auto& [h, d] : S().scenes)
        if (d->loaded && h != S().persistent && n++ == index) return Scene(h);
    return {};
}
Scene PersistentScene() { return Scene(Persistent().handle); }

void LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!FindRegistered(name)) {
        LogMissing(name);
        return;
    }
    S().loads.push_back({std::string(name), mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!FindRegistered(name)) {
        LogMissing(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().loads.push_back({std::string(name), mode, op, 0});
    return op;
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene) {
    auto* d = SceneRegistry::Get(scene.handle());
    if (!d || !d->loaded || scene.handle() == S().persistent) {
        Log::Error("Unloading the scene failed: it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Objects live on until the next Step. A second request for the same scene is accepted too and
    // simply finishes there.
    S().unloads.push_back({scene.handle(), op});
    return op;
}

// Raises no sceneLoaded event, and becomes active just when no scene is.
Scene CreateScene(std::string name) {
    SceneData& d = NewScene(std::move(name), -1);
    if (S().active == 0) SetActive(d.handle);
    return Scene(d.handle);
}

Scene LoadSceneImmediate(std::string_view name, LoadSceneMode mode) {
    auto* r = FindRegistered(name);
    if (!r) {
        LogMissing(name);
        return {};
    }
    // Made before the loaded scene, so on a fresh start it takes handle 1 and the loaded scene 2.
    Persistent();
    return MakeScene(*r, mode);
}

Event<Scene, Scene>& activeSceneChanged() { return S().activeChanged; }
Event<Scene, LoadSceneMode>& sceneLoaded() { return S().loaded; }
Event<Scene>& sceneUnloaded() { return S().unloaded; }

void Step() {
    auto& s = S();
    Persistent();
    // Unloads asked for before this step.
    auto unloads = std::move(s.unloads);
    s.unloads.clear();
    for (auto& u : unloads) {
        if (auto* d = SceneRegistry::Get(u.handle); d && d->loaded) SceneRegistry::UnloadNow(*d);
        u.op->Finish();
    }
    // Synchronous loads all complete now; the head asynchronous load advances one step.
    while (!s.loads.empty()) {
        PendingLoad& head = s.loads.front();
        if (!head.op) {
            // Taken off the queue before the builder runs. A load that the builder requests joins
            // the end and can still be reached by this same loop.
            PendingLoad load = std::move(head);
            s.loads.pop_front();
            if (auto* r = FindRegistered(load.name)) MakeScene(*r, load.mode);
            continue;
        }
        // The first Step that meets the load just moves progress from 0 to 0.9; the next one that
        // finds activation allowed builds the scene and sets 1.
        if (head.stepsSeen == 0) {
            head.stepsSeen = 1;
            head.op->m_Progress = 0.9f;
            break;
        }
        // Loads run strictly in request order, so those behind a waiting head wait with it.
        if (!head.op->allowSceneActivation()) break;
        PendingLoad load = std::move(head);
        s.loads.pop_front();
        // Set before Finish, so completion callbacks can read scene().
        if (auto* r = FindRegistered(load.name)) load.op->m_Scene = MakeScene(*r, load.mode);
        load.op->Finish();
        break;
    }
}

}  // namespace SceneManager

void ResetSceneRegistry() {
    // Comes first, while listeners are still attached for any events that object destruction sets
    // off.
    SceneRegistry::DestroyAll();
    auto& s = S();
    s.registry.clear();
    s.unloadedNames.clear();
    // Handles start over, so a Scene kept from before the reset may equal a new one and must be
    // dropped.
    s.nextHandle = 1;
    s.activeChanged.RemoveAllListeners();
    s.loaded.RemoveAllListeners();
    s.unloaded.RemoveAllListeners();
}

}  // namespace Engine
