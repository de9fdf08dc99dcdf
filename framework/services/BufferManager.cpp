/*
 * The table starts out present but empty, goes away with the removal that leaves it empty, and is
 * made again by the next store; a lookup leaves it as it is.
 */
#include "framework/services/BufferManager.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Reset.h"

namespace Zelq {
namespace {
using Table = std::unordered_map<std::string, std::any>;
std::optional<Table>& Buffer() {
    static Engine::ClassWide<std::optional<Table>> buffer([] { return std::optional<Table>{Table{}}; });
    return *buffer;
}
}  // namespace

void BufferManager::Put(std::string_view key, std::any value) {
    auto& buffer = Buffer();
    if (!buffer) buffer.emplace();
    (*buffer)[std::string(key)] = std::move(value);
}

// The pointer leads into the table, so it is good until the key is removed; GetVar copies from it
// at once.
const std::any* BufferManager::Find(std::string_view key) {
    auto& buffer = Buffer();
    if (!buffer) return nullptr;
    auto it = buffer->find(std::string(key));
    return it == buffer->end() ? nullptr : &it->second;
}

void BufferManager::RemoveVar(std::string_view key) {
    auto& buffer = Buffer();
    if (!buffer) return;
    buffer->erase(std::string(key));
    if (buffer->empty()) buffer.reset();
}

bool BufferManager::HasTable() { return Buffer().has_value(); }

}  // namespace Zelq
