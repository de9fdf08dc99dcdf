#pragma once
// The base of every behaviour on a GameObject, with the lifecycle the frame drives.
//
// Lifecycle: Awake once, when the object is first active in the hierarchy; OnEnable each time the
// component becomes active and enabled; Start once, before its first Update; Update, LateUpdate and
// FixedUpdate each frame while active and enabled; OnDisable when it stops being active and
// enabled; OnDestroy once, when it is destroyed. Inside a BuildScope (scene and template builders)
// Awake and OnEnable wait until the scope closes, so builders can set fields first.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return m_GameObject; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled, and its OnEnable has run.
    [[nodiscard]] bool isActiveAndEnabled() const { return m_Live; }
    [[nodiscard]] bool hasStarted() const { return m_Started; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events, sent to every active and enabled component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    void BeginDestroy() override;

private:
    friend class GameObject;
    friend struct Lifecycle;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;       // OnEnable delivered, OnDisable not yet
    bool m_Destroyed = false;  // OnDestroy delivered
};

}  // namespace Engine
