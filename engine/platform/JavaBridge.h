#pragma once
// The phone's Java bridge, as the application reaches it: named Java classes whose static
// methods take 64-bit integers or arrays of them. On this build the classes are stand-ins
// registered by name; a name with nothing behind it answers null, as a missing plug-in does.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Platform {

using JavaValue = std::variant<int64_t, std::vector<int64_t>>;

// What a failing Java call throws (an unknown method, a failure inside the plug-in).
struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JavaClass {
public:
    virtual ~JavaClass() = default;
    // Calls a static method; throws JavaException when the class has no such method.
    virtual void CallStatic(std::string_view method, const std::vector<JavaValue>& args) = 0;
};

class JavaBridge {
public:
    using Factory = std::function<std::shared_ptr<JavaClass>()>;

    // Makes `className` answer with what `factory` makes (it may throw, as a class that fails to
    // load does). A later registration replaces the earlier one.
    static void Register(std::string className, Factory factory);
    static void Unregister(std::string_view className);
    // A new handle of the class, or null when nothing is registered under the name.
    [[nodiscard]] static std::shared_ptr<JavaClass> FindClass(std::string_view className);
};

}  // namespace Engine::Platform
