#pragma once
// The base of a singleton service of class T. The first instance fills the class-wide slot; a later
// copy (from a loaded scene or template) removes its own T component and leaves its object alone.
// The slot empties when its instance is destroyed, and the next CheckAgent makes a new one on the
// persistent host.
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"
#include "framework/services/ServiceContainer.h"

namespace Zelq {

template <class T>
class AgentObject : public Engine::Component {
    // Only T is made from it (CRTP): the slot it fills is T's.
    AgentObject() = default;
    friend T;

public:
    // The instance, without making anything.
    static T* Instance() { return Slot().Get(); }
    explicit operator bool() const { return true; }

    // Makes the service on the host when the slot is empty.
    static void CheckAgent() {
        if (Slot()) return;
        if (!Engine::Application::IsMainThread())
            throw Engine::InvalidOperationException("services can only be created on the main thread");
        ServiceContainer::AddComponent<T>();
    }
    // Makes the service from a template at `path` (true also when the template carries no T);
    // false with a warning when there is no such template.
    static bool CheckAgent(std::string_view path) {
        if (Slot()) return true;
        if (!Engine::Resources::HasTemplate(path)) {
            WarnMissing(path);
            return false;
        }
        ServiceContainer::Instantiate(path);
        return true;
    }
    static bool CheckUIAgent(std::string_view path, bool atBeginning = false) {
        if (Slot()) return true;
        if (!Engine::Resources::HasTemplate(path)) {
            WarnMissing(path);
            return false;
        }
        ServiceContainer::InstantiateUI(path, atBeginning);
        return true;
    }
    // Destroys `obj` after `delay` seconds, except the service host, which cannot be destroyed.
    static void Destroy(Engine::Object* obj, float delay = 0.0f) {
        if (auto* go = dynamic_cast<Engine::GameObject*>(obj); go && ServiceContainer::IsHost(go)) {
            Engine::Log::Error("It is impossible to destroy a service container!");
            return;
        }
        Engine::Destroy(obj, delay);
    }

protected:
    // The creation step: returns false when this copy removed itself as a duplicate. A service
    // with an Awake of its own calls this first and stops when it returns false.
    bool AgentAwake() {
        if (Slot() && Slot().Get() != this) {
            Engine::DestroyImmediate(this);
            return false;
        }
        Slot() = static_cast<T*>(this);
        return true;
    }
    // The destruction step: empties the slot when it holds this very component.
    void AgentDestroy() {
        if (Slot().Get() == this) Slot().Reset();
    }
    void Awake() override { AgentAwake(); }
    void OnDestroy() override { AgentDestroy(); }

private:
    static Engine::Ref<T>& Slot() {
        static Engine::ClassWide<Engine::Ref<T>> slot;
        return *slot;
    }
    static void WarnMissing(std::string_view path) {
        Engine::Log::Warning(Engine::DottedTypeName(typeid(T)) + ": Prefab not found to path " + std::string(path));
    }
};

}  // namespace Zelq
