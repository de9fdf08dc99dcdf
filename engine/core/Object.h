#pragma once
// Objects of the scene graph and the handles that outlive them.
//
// Every GameObject and Component is an Object with a slot in the object store. A Ref<T> is a slot
// index plus a generation: zero is null, and the generation is bumped when a slot is freed, so a
// Ref to a destroyed object reads null and never dangles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is null
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;  // an object is one slot in the store
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectHandle Handle() const { return m_Handle; }
    [[nodiscard]] uint64_t InstanceId() const { return (static_cast<uint64_t>(m_Handle.generation) << 32) | m_Handle.index; }
    // True once Destroy was called; the object still exists until the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return m_Destroying; }

    // Resolves a handle; nullptr when the object is gone.
    static Object* Find(ObjectHandle h);
    [[nodiscard]] static int LiveCount();

protected:
    friend struct Lifecycle;
    // Called when destruction starts (deferred or immediate); GameObject and Component override it.
    virtual void BeginDestroy() {}
    bool m_Destroying = false;

private:
    ObjectHandle m_Handle;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                           // NOLINT
    Ref(T* obj) : m_Handle(obj ? obj->Handle() : ObjectHandle{}) {}  // NOLINT: refs are made from pointers freely
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : m_Handle(o.Handle()) {}  // NOLINT

    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Find(m_Handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] ObjectHandle Handle() const { return m_Handle; }
    void Reset() { m_Handle = {}; }

    // Two refs are equal when they name the same object, or both read null.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_Handle == b.m_Handle || (a.Get() == nullptr && b.Get() == nullptr);
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    // Also against a pointer to a base or derived type of T.
    template <class U>
    requires requires(const T* t, const U* u) { t == u; }
    friend bool operator==(const Ref& a, const U* p) { return a.Get() == p; }

private:
    ObjectHandle m_Handle;
};

// Destruction is deferred to the end of the frame (or `delaySeconds` of scaled time later).
// Destroying an object destroys its components and children; refs to them read null afterwards.
void Destroy(Object* obj, float delaySeconds = 0.0f);
// Destroys at once; for tests and engine internals.
void DestroyImmediate(Object* obj);

}  // namespace Engine
