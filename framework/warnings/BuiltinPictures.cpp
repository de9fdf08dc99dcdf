/*
 * Keeps one map from name to maker and finished picture, filled by Register and completed lazily
 * by Get.
 */
#include "framework/warnings/BuiltinPictures.h"

#include <map>

#include "engine/core/Reset.h"

namespace Zelq::BuiltinPictures {
namespace {
struct Entry {
    Maker maker;
    std::shared_ptr<Engine::Sprite> made;
};
std::map<std::string, Entry, std::less<>>& Entries() {
    static Engine::ClassWide<std::map<std::string, Entry, std::less<>>> entries;
    return *entries;
}
}  // namespace

// Registering a name again replaces its entry, so the next Get runs the new maker.
void Register(std::string name, Maker maker) { Entries()[std::move(name)] = Entry{std::move(maker), nullptr}; }

bool Has(std::string_view name) { return Entries().find(name) != Entries().end(); }

std::shared_ptr<Engine::Sprite> Get(std::string_view name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) return nullptr;
    Entry& e = it->second;
    // A maker that returns null is asked again on the next call.
    if (!e.made && e.maker) {
        e.made = e.maker();
        if (e.made) e.made->name = it->first;
    }
    return e.made;
}

}  // namespace Zelq::BuiltinPictures
