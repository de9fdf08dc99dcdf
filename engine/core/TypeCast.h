#pragma once
// Casts by an object's dynamic type without the runtime's type-name comparisons. Inside
// dynamic_cast GCC compares type_info names with strcmp (they are not merged across objects),
// which made the per-frame searches of components (GetComponent, the interface's walks) costly.
// Here the answer for each dynamic type is worked out once by dynamic_cast and kept per thread:
// every later cast of an object of that type is a pointer comparison or a short search, and an offset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

template <class To, class From>
[[nodiscard]] To* TypeCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "TypeCast needs a polymorphic source type");
    if (!from) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from `from` to the To part of an object of `type`
        bool is = false;
    };
    // Every type met so far, and in front of it a small table by the type's address: most casts
    // find their type in one look (the interface's walks cast thousands of components a frame).
    thread_local std::vector<Known> known;
    constexpr std::uintptr_t SLOTS = 32;
    thread_local std::array<Known, SLOTS> recent{};
    const std::type_info* type = &typeid(*from);
    const auto at = [from](std::ptrdiff_t offset) {
        return reinterpret_cast<To*>(const_cast<char*>(reinterpret_cast<const char*>(from) + offset));
    };
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    Known& slot = recent[((address >> 3) ^ (address >> 9)) % SLOTS];
    if (slot.type == type) return slot.is ? at(slot.offset) : nullptr;
    for (const Known& k : known)
        if (k.type == type) {
            slot = k;
            return k.is ? at(k.offset) : nullptr;
        }
    To* to = dynamic_cast<To*>(from);
    known.push_back({type, to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0, to != nullptr});
    slot = known.back();
    return to;
}

}  // namespace Engine
