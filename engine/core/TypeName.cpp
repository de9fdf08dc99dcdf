/*
 * Turns type_info names into readable text for log lines. Each TypeName overload demangles, and
 * the short and dotted forms then rework that string.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled comes back as given.
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}
std::string TypeName(const std::exception& e) { return Demangle(typeid(e).name()); }
std::string TypeName(const std::type_info& t) { return Demangle(t.name()); }

std::string ShortName(const std::string& full) {
    // Drop template arguments, then namespaces.
    std::string s = full;
    // Template arguments go first because they may hold "::" themselves: "A::B<C::D>" becomes
    // "A::B", then "B"; the other order would give "D>".
    if (auto lt = s.find('<'); lt != std::string::npos) s = s.substr(0, lt);
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}
std::string DottedTypeName(const std::type_info& t) {
    std::string name = TypeName(t), dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            // Steps over the second colon, so "A::B" gives "A.B".
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}
std::string ShortTypeName(const std::exception& e) { return ShortName(TypeName(e)); }
std::string ShortTypeName(const std::type_info& t) { return ShortName(TypeName(t)); }

}  // namespace Engine
