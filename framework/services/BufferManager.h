#pragma once
// A class-wide store of values by key. A value asked for as another type than it was stored
// with reads as the default.
#include <any>
#include <string>
#include <string_view>

namespace Zelq {

class BufferManager {
public:
    BufferManager() = delete;  // class-wide state only

    // Stores `value` under `key`, replacing an earlier one.
    template <class T>
    static void SetVar(std::string_view key, T value) {
        Put(key, std::any(std::move(value)));
    }
    template <class T>
    [[nodiscard]] static T GetVar(std::string_view key, T defVar = T{}) {
        const std::any* entry = Find(key);
        if (const T* v = entry ? std::any_cast<T>(entry) : nullptr) return *v;
        return defVar;
    }
    static void RemoveVar(std::string_view key);
    // Whether the table exists (it is dropped with its last entry).
    [[nodiscard]] static bool HasTable();

private:
    static void Put(std::string_view key, std::any value);
    static const std::any* Find(std::string_view key);
};

}  // namespace Zelq
