/*
 * Creates, activates and destroys GameObjects and delivers the lifecycle callbacks of their
 * components. Refresh is the centre: it compares the state a component should have with the one it
 * has and sends Awake, OnEnable or OnDisable for the difference. The live list it keeps feeds
 * Start, the update passes and the application events. Activity changes reach it through
 * RefreshTree and new components through Attach, while those made inside a BuildScope wait for
 * FlushPending. Destroy queues handles that ProcessDestroyQueue later gives to DestroyNow;
 * DestroyImmediate calls that directly.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/Internals.h"

namespace Engine {

// ---- Uncaught failures -------------------------------------------------------------------------

void LogUncaught(const std::exception& e) { Log::Exception(ShortTypeName(e) + ": " + e.what()); }

// ---- Lifecycle state ---------------------------------------------------------------------------

namespace {
// Destruction waits as handles, not pointers, so an object that was freed before its turn is just
// not found.
struct LifecycleState {
    std::vector<Component*> live;  // in the order they were enabled; nullptr for removed entries
    int iterating = 0;
    std::vector<Ref<Component>> pending;  // waiting for the build scope to close
    struct Delayed {
        ObjectHandle handle;
        float at;
    };
    std::vector<ObjectHandle> destroyQueue;
    std::vector<Delayed> delayed;
    std::vector<std::pair<int, ComponentObservers::Fn>> onDisable, onDestroy;
    int nextObserverId = 1;
};
LifecycleState& L() {
    static LifecycleState s;
    return s;
}
// Walks go by index and may nest, so entries are erased only when the count of running walks is
// back at zero.
void Compact() {
    auto& s = L();
    if (s.iterating == 0) std::erase(s.live, nullptr);
}
// Held while the live list is walked: removals leave holes, compacted when the walk ends however it ends.
struct LiveWalk {
    LiveWalk() { ++L().iterating; }
    LiveWalk(const LiveWalk&) = delete;
    LiveWalk& operator=(const LiveWalk&) = delete;
    ~LiveWalk() {
        --L().iterating;
        Compact();
    }
};
void RemoveLive(Component* c) {
    auto& s = L();
    auto it = std::find(s.live.begin(), s.live.end(), c);
    // A hole keeps the other entries at their indices, and a running walk skips it.
    if (it != s.live.end()) *it = nullptr;
    Compact();
}
}  // namespace

int Lifecycle::buildDepth = 0;

// Stops a std::exception at the component that threw it, so the caller goes on with the next one.
// Anything thrown that is not derived from std::exception passes through.
void Lifecycle::Guard(Component* c, const char* /*what*/, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        LogUncaught(e);
    }
}

int ComponentObservers::AddOnDisable(Fn fn) {
    int id = L().nextObserverId++;
    L().onDisable.emplace_back(id, std::move(fn));
    return id;
}
int ComponentObservers::AddOnDestroy(Fn fn) {
    int id = L().nextObserverId++;
    L().onDestroy.emplace_back(id, std::move(fn));
    return id;
}
void ComponentObservers::NotifyDisable(Component* c) {
    // A copy, because an observer may add another one and so reallocate the list under the loop.
    auto copy = L().onDisable;
    for (auto& [id, fn] : copy) fn(c);
}
void ComponentObservers::NotifyDestroy(Component* c) {
    auto copy = L().onDestroy;
    for (auto& [id, fn] : copy) fn(c);
}

// Sends just the difference between wanted and present state, so a repeated call outside a
// BuildScope delivers nothing twice.
void Lifecycle::Refresh(Component* c) {
    if (c->m_Destroyed) return;
    GameObject* go = c->m_GameObject;
    // A component that woke before the scope opened does not wait; its OnEnable and OnDisable are
    // still sent at once. One that waits may be queued more than once.
    if (buildDepth > 0 && !c->m_Awoken) {
        L().pending.emplace_back(c);
        return;
    }
    // A Transform is marked as woken but gets no callbacks and does not enter the live list.
    bool passive = dynamic_cast<Transform*>(c) != nullptr;
    if (go->m_ActiveInHierarchy && !c->m_Awoken) {
        // Set before the call, so a Refresh from within Awake, for example through SetEnabled,
        // does not send Awake again.
        c->m_Awoken = true;
        if (!passive) Guard(c, "Awake", &Component::Awake);
        if (Object::Find(c->Handle()) != c || c->m_Destroyed) return;
    }
    // m_Enabled counts here but not for Awake above: a disabled component on an active object
    // wakes without an OnEnable.
    bool shouldLive = go->m_ActiveInHierarchy && c->m_Enabled && !c->m_Destroying && !passive;
    if (shouldLive && !c->m_Live) {
        // Flag and list entry come before the callback, so a component that disables itself in
        // OnEnable is seen as live and gets its OnDisable.
        c->m_Live = true;
        L().live.push_back(c);
        Guard(c, "OnEnable", &Component::OnEnable);
    } else if (!shouldLive && c->m_Live) {
        c->m_Live = false;
        RemoveLive(c);
        Guard(c, "OnDisable", &Component::OnDisable);
        ComponentObservers::NotifyDisable(c);
    }
}

void Lifecycle::RefreshTree(GameObject* go) {
    bool parentActive = go->m_Parent ? go->m_Parent->m_ActiveInHierarchy : true;
    bool now = go->m_ActiveSelf && parentActive && !go->m_Destroying;
    // A child that is itself switched off stays inactive when its parent is activated, so the walk
    // ends there and its subtree is left alone.
    if (now == go->m_ActiveInHierarchy) return;
    // Stored first, because Refresh reads it for the components and the children work out their
    // own state from it.
    go->m_ActiveInHierarchy = now;
    // Components may add or remove components; walk a snapshot and skip what was freed.
    std::vector<Component*> snapshot;
    for (auto& c : go->m_Components) snapshot.push_back(c.get());
    for (auto* c : snapshot)
        if (Object::Find(c->Handle()) == c) Refresh(c);
    std::vector<GameObject*> kids;
    for (auto& k : go->m_Children) kids.push_back(k.get());
    for (auto* k : kids)
        if (Object::Find(k->Handle()) == k) RefreshTree(k);
}

void Lifecycle::FlushPending() {
    // Taken out first, so components that an Awake creates in a new BuildScope go to a fresh list
    // and not into the one being walked.
    auto pending = std::move(L().pending);
    L().pending.clear();
    // Awake of every waiting component first, then OnEnable, as a loaded scene delivers them.
    for (auto& r : pending) {
        Component* c = r.Get();
        if (!c || c->m_Destroyed || c->m_Awoken) continue;
        // Dropped here without Awake; RefreshTree delivers it when the object becomes active.
        if (!c->m_GameObject->m_ActiveInHierarchy) continue;
        c->m_Awoken = true;
        if (dynamic_cast<Transform*>(c) == nullptr) Guard(c, "Awake", &Component::Awake);
    }
    // m_Awoken is set by now, so Refresh goes straight on to OnEnable for those that should be
    // live.
    for (auto& r : pending)
        if (Component* c = r.Get()) Refresh(c);
}

void Lifecycle::RunPendingStarts() {
    auto& s = L();
    LiveWalk walk;
    // Fixed before the loop: what a Start enables is appended past n and waits for the next call.
    size_t n = s.live.size();
    for (size_t i = 0; i < n && i < s.live.size(); ++i) {
        Component* c = s.live[i];
        if (!c || c->m_Started || !c->m_Live) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->m_Started = true;
        Guard(c, "Start", &Component::Start);
    }
}

namespace {
// One update pass in the order of enabling. A component enabled during the pass lands past n and
// is left for the next one.
void RunAll(void (Component::*fn)()) {
    auto& s = L();
    LiveWalk walk;
    size_t n = s.live.size();
    for (size_t i = 0; i < n && i < s.live.size(); ++i) {
        Component* c = s.live[i];
        if (!c || !c->isActiveAndEnabled() || !c->hasStarted()) continue;  // Start comes first
        Lifecycle::Guard(c, "", fn);
    }
}
}  // namespace

void Lifecycle::UpdateAll() { RunAll(&Component::Update); }
void Lifecycle::LateUpdateAll() { RunAll(&Component::LateUpdate); }
void Lifecycle::FixedUpdateAll() { RunAll(&Component::FixedUpdate); }

// Unlike the update passes, this also reaches components that have not started. It catches nothing
// itself, so callers such as NotifyPause wrap their own calls.
void Lifecycle::ForEachLive(const std::function<void(Component*)>& fn) {
    auto& s = L();
    LiveWalk walk;
    size_t n = s.live.size();
    for (size_t i = 0; i < n && i < s.live.size(); ++i)
        if (Component* c = s.live[i]; c && c->isActiveAndEnabled()) fn(c);
}

void Lifecycle::DestroyNow(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Deactivate the subtree (OnDisable), then OnDestroy of each woken component, then free.
        go->m_Destroying = true;
        // Parents stand before their children, and the passes below keep that order for the
        // callbacks.
        std::vector<GameObject*> order;
        std::function<void(GameObject*)> collect = [&](GameObject* g) {
            order.push_back(g);
            for (auto& k : g->m_Children) collect(k.get());
        };
        collect(go);
        for (auto* g : order) {
            // The whole subtree is marked before the first callback, so an OnDisable that enables
            // a component about to go cannot make it live: Refresh tests m_Destroying.
            g->m_Destroying = true;
            for (auto& c : g->m_Components) c->m_Destroying = true;
        }
        for (auto* g : order) {
            g->m_ActiveInHierarchy = false;
            for (auto& c : g->m_Components) Refresh(c.get());
        }
        // A separate pass, so the subtree has been through its OnDisable calls before this one
        // sends OnDestroy.
        for (auto* g : order)
            for (auto& c : g->m_Components) {
                if (c->m_Destroyed) continue;
                // Set before the callback, so destroying the same component again from its
                // OnDestroy returns early.
                c->m_Destroyed = true;
                // A component that never woke gets no OnDestroy, but the observers still hear of
                // it.
                if (c->m_Awoken) Guard(c.get(), "OnDestroy", &Component::OnDestroy);
                ComponentObservers::NotifyDestroy(c.get());
            }
        std::unique_ptr<GameObject> owned;
        if (go->m_Parent) {
            auto& sib = go->m_Parent->m_Children;
            auto it = std::find_if(sib.begin(), sib.end(), [go](auto& p) { return p.get() == go; });
            if (it != sib.end()) {
                // Ownership leaves the parent's list before the object is freed, so its destructor
                // does not run while the parent still lists it.
                owned = std::move(*it);
                sib.erase(it);
            }
        } else {
            owned = SceneRegistry::TakeRoot(go);
        }
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        // m_Transform of the owner points at this component and would dangle if it were removed
        // alone.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform is not allowed; destroy its GameObject instead");
            return;
        }
        if (c->m_Destroyed) return;
        c->m_Destroying = true;
        // With m_Destroying set, this sends OnDisable if the component is live.
        Refresh(c);
        c->m_Destroyed = true;
        if (c->m_Awoken) Guard(c, "OnDestroy", &Component::OnDestroy);
        ComponentObservers::NotifyDestroy(c);
        auto& comps = c->m_GameObject->m_Components;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end()) comps.erase(it);
        // The GameObject path needs no such call, as the destructor makes it.
        GameObject::NoteStructureChange();
        return;
    }
    delete obj;  // a plain Object owned by nobody else
}

// With a delay the object is not marked and works on as usual: at time 10 a delay of 2 makes it
// due once Time::time() reaches 12. Without one, m_Destroying is set at once, but freeing waits
// for ProcessDestroyQueue.
void Lifecycle::QueueDestroy(Object* obj, float delay) {
    if (delay > 0.0f) {
        L().delayed.push_back({obj->Handle(), Time::time() + delay});
        return;
    }
    obj->m_Destroying = true;
    L().destroyQueue.push_back(obj->Handle());
}

void Lifecycle::ProcessDestroyQueue() {
    auto& s = L();
    float now = Time::time();
    for (size_t i = 0; i < s.delayed.size();) {
        if (s.delayed[i].at <= now) {
            if (Object* o = Object::Find(s.delayed[i].handle)) s.destroyQueue.push_back(o->Handle());
            // The next entry slides into this index, so i moves on only when nothing is erased.
            s.delayed.erase(s.delayed.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroying may queue more (OnDestroy destroying others); those run in the same step.
    for (size_t i = 0; i < s.destroyQueue.size(); ++i)
        if (Object* o = Object::Find(s.destroyQueue[i])) DestroyNow(o);
    s.destroyQueue.clear();
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    Lifecycle::QueueDestroy(obj, delaySeconds);
}
void DestroyImmediate(Object* obj) { Lifecycle::DestroyNow(obj); }

// ---- Component -------------------------------------------------------------------------------

Component::~Component() = default;
Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }
const std::string& Component::name() const {
    static const std::string none;
    return m_GameObject ? m_GameObject->name() : none;
}
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Before Attach there is no object to judge by; Attach then refreshes with the flag as it
    // stands.
    if (m_GameObject) Lifecycle::Refresh(this);
}
void Component::BeginDestroy() {}

// ---- GameObject ------------------------------------------------------------------------------

namespace {
// Goes up when a component is attached or destroyed and when a GameObject is freed, so an
// unchanged value means none of these happened in between.
uint64_t& Structure() {
    static uint64_t version = 0;
    return version;
}
}  // namespace
uint64_t GameObject::StructureVersion() { return Structure(); }
void GameObject::NoteStructureChange() { ++Structure(); }

GameObject::GameObject(std::string name, bool rect) : m_Name(std::move(name)) {
    std::unique_ptr<Component> t;
    if (rect) t = std::make_unique<RectTransform>();
    else t = std::make_unique<Transform>();
    t->m_GameObject = this;
    m_Transform = static_cast<Transform*>(t.get());
    // The Transform is the first entry and the destructor pops from the back, so it outlives the
    // object's other components.
    m_Components.push_back(std::move(t));
}

GameObject::~GameObject() {
    NoteStructureChange();
    // Children first, then components, so refs into the subtree all read null afterwards.
    m_Children.clear();
    while (!m_Components.empty()) m_Components.pop_back();
}

GameObject* GameObject::CreateInScene(std::string name, Scene scene, bool rect) {
    SceneData* data = SceneRegistry::Get(scene.handle());
    // A handle that names no scene falls back to the target scene.
    if (!data) data = SceneRegistry::Target();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
    GameObject* raw = obj.get();
    SceneRegistry::AddRoot(*data, std::move(obj));
    // Set directly, without RefreshTree: the object holds just its Transform so far, which gets no
    // callbacks.
    raw->m_ActiveInHierarchy = raw->m_ActiveSelf;
    return raw;
}

static GameObject* CreateImpl(std::string name, Transform* parent, bool rect) {
    if (!parent) return GameObject::CreateInScene(std::move(name), Scene(SceneRegistry::Target()->handle), rect);
    GameObject* p = parent->gameObject();
    // Begins as a root in the parent's scene, so it has an owner before SetParent moves it.
    GameObject* raw = GameObject::CreateInScene(std::move(name), p->scene(), rect);
    raw->transform()->SetParent(parent, false);
    return raw;
}
GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateImpl(std::move(name), parent, false); }
GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateImpl(std::move(name), parent, true); }

Scene GameObject::scene() const {
    // The handle is read from the root, so the one stored in a child does not matter.
    const GameObject* g = this;
    while (g->m_Parent) g = g->m_Parent;
    return Scene(g->m_SceneHandle);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Under an inactive parent just this flag changes; the object becomes active together with the
    // parent.
    m_ActiveSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : true;
    bool now = m_ActiveSelf && parentActive;
    if (now == m_ActiveInHierarchy) return;
    // RefreshTree repeats the test with m_Destroying added, so an object marked for destruction is
    // not activated again.
    Lifecycle::RefreshTree(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and list entry are set before Refresh, because Awake may run inside it and ask for
    // gameObject() or the other components.
    c->m_GameObject = this;
    Component* raw = c.get();
    m_Components.push_back(std::move(c));
    NoteStructureChange();
    Lifecycle::Refresh(raw);
}

void GameObject::BeginDestroy() {}

GameObject* GameObject::Find(std::string_view name) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* g) -> GameObject* {
        // An inactive object hides its whole subtree. The search goes depth first, a parent before
        // its children, and the first match wins.
        if (!g->m_ActiveInHierarchy) return nullptr;
        if (g->m_Name == name) return g;
        for (auto& k : g->m_Children)
            if (auto* f = walk(k.get())) return f;
        return nullptr;
    };
    for (SceneData* s : SceneRegistry::Loaded())
        for (auto& r : s->roots)
            if (auto* f = walk(r.get())) return f;
    return nullptr;
}

// Acts on the root above obj, so the whole tree moves to the persistent scene, not obj alone.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->m_Parent) obj = obj->m_Parent;
    SceneData* persistent = SceneRegistry::Get(SceneManager::PersistentScene().handle());
    if (obj->m_SceneHandle == persistent->handle) return;
    auto owned = SceneRegistry::TakeRoot(obj);
    if (owned) SceneRegistry::AddRoot(*persistent, std::move(owned));
}

BuildScope::BuildScope() { ++Lifecycle::buildDepth; }
// Scopes nest: closing an inner one takes the depth from 2 to 1 and delivers nothing, and the step
// from 1 to 0 flushes for all.
BuildScope::~BuildScope() {
    if (--Lifecycle::buildDepth == 0) Lifecycle::FlushPending();
}

}  // namespace Engine
