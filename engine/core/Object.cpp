/*
 * Gives every live Object a slot in one shared store and turns handles back into pointers. The
 * constructor reuses the last freed slot or appends one; the destructor empties it, raises its
 * generation and puts it on the free list. Find compares a handle with the slot's current state.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Store {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is null
    std::vector<uint32_t> freeList;
    int live = 0;
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

Object::Object() {
    auto& s = S();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back({});
    }
    s.slots[index].object = this;
    m_Handle = {index, s.slots[index].generation};
    ++s.live;
}

Object::~Object() {
    auto& s = S();
    auto& slot = s.slots[m_Handle.index];
    assert(slot.object == this && "object store corrupted: an Object was copied or freed twice");
    slot.object = nullptr;
    ++slot.generation;
    // Skips 0 on wrap-around, as that is a null handle's generation.
    if (slot.generation == 0) slot.generation = 1;
    s.freeList.push_back(m_Handle.index);
    --s.live;
}

Object* Object::Find(ObjectHandle h) {
    if (h.index == 0) return nullptr;
    auto& s = S();
    if (h.index >= s.slots.size()) return nullptr;
    auto& slot = s.slots[h.index];
    // After slot 5 is freed at generation 1, handle {5, 1} stays null even when a new object gets
    // {5, 2}.
    return slot.generation == h.generation ? slot.object : nullptr;
}

int Object::LiveCount() { return S().live; }

}  // namespace Engine
