#pragma once
// Casts by an object's dynamic type without the runtime's type-name comparisons. Inside
// dynamic_cast GCC compares type_info names with strcmp (they are not merged across objects),
// which made the per-frame searches of components (GetComponent, the interface's walks) costly.
// Here the answer for each dynamic type is worked out once by dynamic_cast and kept per thread:
// every later cast of an object of that type is a pointer comparison and an offset.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

template <class To, class From>
[[nodiscard]] To* TypeCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "TypeCast needs a polymorphic source type");
    if (!from) return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from `from` to the To part of an object of `type`
        bool is;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*from);
    const auto at = [from](std::ptrdiff_t offset) {
        return reinterpret_cast<To*>(const_cast<char*>(reinterpret_cast<const char*>(from) + offset));
    };
    for (const Known& k : known)
        if (k.type == type) return k.is ? at(k.offset) : nullptr;
    To* to = dynamic_cast<To*>(from);
    known.push_back({type, to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0, to != nullptr});
    return to;
}

}  // namespace Engine
