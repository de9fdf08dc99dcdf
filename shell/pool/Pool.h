#pragma once
// A pool of clones of component templates. It hands out the first free clone in creation order;
// what counts as free is replaceable (by default a clone is in use while its object is active).
// With auto-creation on, a search that finds no free clone makes exactly one more.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace PlayIC {

enum class PoolObjecState { Active = 0, NotActive = 1, All = 2 };

template <class T>
class Pool {
public:
    using Condition = std::function<bool(T*)>;
    using Setup = std::function<void(T*)>;

    Pool() = default;
    Pool(T* source, int number, Setup setup = {}) { InstantiateObjects(source, number, std::move(setup)); }

    Pool& InstantiateObjects(T* source, int number, Setup setup = {}) {
        m_ActionCreation = std::move(setup);
        m_OriginalObject = source;
        for (int i = 0; i < number; ++i) CreateOne();
        return *this;
    }
    Pool& InstantiateObjects(const std::vector<T*>& sources, int number, Setup setup = {}) {
        for (T* s : sources) InstantiateObjects(s, number, setup);
        return *this;
    }
    Pool& SetActiveObjectCondition(Condition condition) {
        m_ActiveObjectCondition = std::move(condition);
        return *this;
    }
    Pool& SetAutoCreation(bool on) {
        m_AutoCreation = on;
        return *this;
    }

    T* GetObject(PoolObjecState state) {
        switch (state) {
            case PoolObjecState::All: return m_Objects.empty() ? nullptr : m_Objects.front().Get();
            case PoolObjecState::Active:
                for (auto& o : m_Objects)
                    if (T* t = o.Get(); t && InUse(t)) return t;
                return nullptr;
            case PoolObjecState::NotActive:
                if (T* t = FirstFree()) return t;
                if (!m_AutoCreation) return nullptr;
                CreateOne();
                return FirstFree();
        }
        return nullptr;
    }
    // Active and NotActive filter now (the clones are objects of a live scene); All is the list.
    std::vector<T*> GetObjects(PoolObjecState state) const {
        std::vector<T*> out;
        for (auto& o : m_Objects)
            if (T* t = o.Get())
                if (state == PoolObjecState::All || (state == PoolObjecState::Active) == InUse(t)) out.push_back(t);
        return out;
    }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Objects.size()); }

private:
    bool InUse(T* t) const { return m_ActiveObjectCondition ? m_ActiveObjectCondition(t) : t->gameObject()->activeInHierarchy(); }
    T* FirstFree() {
        for (auto& o : m_Objects)
            if (T* t = o.Get(); t && !InUse(t)) return t;
        return nullptr;
    }
    void CreateOne() {
        T* source = m_OriginalObject.Get();
        if (!source) return;
        // A clone is a new root object made from the source's template, placed where the source is.
        Engine::GameObject* copy = Engine::Instantiate(source->gameObject(), nullptr);
        if (!copy) return;
        copy->transform()->SetPosition(source->transform()->position());
        copy->transform()->SetEulerAngles(source->transform()->eulerAngles());
        copy->SetActive(source->gameObject()->activeSelf());
        T* clone = copy->GetComponent<T>();
        if (!clone) return;
        if (m_ActionCreation) m_ActionCreation(clone);
        m_Objects.emplace_back(clone);
    }

    std::vector<Engine::Ref<T>> m_Objects;
    Condition m_ActiveObjectCondition;
    bool m_AutoCreation = false;
    Setup m_ActionCreation;
    Engine::Ref<T> m_OriginalObject;
};

}  // namespace PlayIC
