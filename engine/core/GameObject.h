#pragma once
// A named object of a scene: one Transform (or RectTransform), components, children in sibling
// order. A scene owns its root objects; an object owns its children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"

namespace Engine {

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Makes an object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a RectTransform, for interface elements.
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    // Makes an object at the root of a given scene.
    static GameObject* CreateInScene(std::string name, Scene scene, bool rect = false);

    [[nodiscard]] const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    [[nodiscard]] int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    [[nodiscard]] Transform* transform() const { return m_Transform; }
    [[nodiscard]] RectTransform* rectTransform() const { return m_Transform->AsRectTransform(); }

    [[nodiscard]] bool activeSelf() const { return m_ActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Scene scene() const;
    [[nodiscard]] GameObject* parentObject() const { return m_Parent; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = TypeCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = TypeCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_ActiveInHierarchy)
            if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_Parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }

    // Finds an active object by name in every loaded scene.
    static GameObject* Find(std::string_view name);

    // Grows whenever an object gains or loses a component or a child, or its children change
    // order, in any hierarchy: a walk over a tree can keep what it found until this changes.
    [[nodiscard]] static uint64_t StructureVersion();

    // Remembers the template path this object was built from, so it can be instantiated again.
    void SetTemplatePath(std::string path) { m_TemplatePath = std::move(path); }
    [[nodiscard]] const std::string& templatePath() const { return m_TemplatePath; }

private:
    static void NoteStructureChange();
    friend class Transform;
    friend class Component;
    friend struct Lifecycle;
    friend struct SceneRegistry;
    friend void DontDestroyOnLoad(GameObject* obj);
    GameObject(std::string name, bool rect);

    void BeginDestroy() override;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || m_ActiveInHierarchy)
            for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : m_Children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    std::string m_TemplatePath;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;  // becomes true when placed in a scene or under an active parent
    GameObject* m_Parent = nullptr;
    int m_SceneHandle = 0;  // for root objects
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

// Moves a root object (or the root of the given object) into the persistent scene.
void DontDestroyOnLoad(GameObject* obj);

// While alive, Awake and OnEnable of new components wait; they run, in creation order, when the
// outermost scope closes. Scene and template builders run inside one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;  // one open scope per builder call
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace Engine
