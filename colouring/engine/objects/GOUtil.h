#pragma once
// Making and resetting scene objects for the colouring engine and the page: a child object with one
// component, placed in its parent's layer, and "get or add" of a component.
#include <string>

#include "engine/core/GameObject.h"

namespace Chromix::Utils::GOUtil {

// Local position (0, 0, 0), scale (1, 1, 1), no rotation.
void ResetLocalPosition(Engine::Transform* transform);
inline void ResetLocalPosition(Engine::GameObject* go) {
    if (go) ResetLocalPosition(go->transform());
}

// A new child of `parent` (the scene root when null) named `name`, in the parent's layer, at the
// given local position and scale, carrying a new T, which is returned.
template <class T>
T* CreateComponentObject(const std::string& name, Engine::GameObject* parent, Engine::Vector3 localPosition,
                         Engine::Vector3 localScale) {
    auto* go = Engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    if (parent) go->SetLayer(parent->layer());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    return go->AddComponent<T>();
}

// The same at local (0, 0, zOffset) with scale `scale` on every axis.
template <class T>
T* CreateComponentObject(const std::string& name, Engine::GameObject* parent, float zOffset, float scale) {
    return CreateComponentObject<T>(name, parent, Engine::Vector3{0, 0, zOffset}, Engine::Vector3{scale, scale, scale});
}
// The object's T, added when it has none; null for a missing object.
template <class T>
T* CreateComponentIfNoExists(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* found = go->GetComponent<T>()) return found;
    return go->AddComponent<T>();
}
template <class T>
T* AddComponentIfNoExists(Engine::GameObject* go) {
    return CreateComponentIfNoExists<T>(go);
}

}  // namespace Chromix::Utils::GOUtil
