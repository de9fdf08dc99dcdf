#pragma once
// The phone's Java bridge, as the application reaches it: named Java classes whose static
// methods take 64-bit integers, arrays of them, strings, or a listener proxy (a Java interface that our
// side implements and the plug-in calls back, on a thread of its own). On this build the classes
// are stand-ins registered by name; a name with nothing behind it answers null, as a missing
// plug-in does.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Platform {

class JavaProxy;
using JavaValue = std::variant<int64_t, std::vector<int64_t>, std::shared_ptr<JavaProxy>, std::string>;

// What a failing Java call throws (an unknown method, a failure inside the plug-in).
struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Java interface implemented on our side. The plug-in calls its methods by name, usually on a
// thread of its own, so an implementation only does what is safe off the main thread.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : m_Interface(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;  // the plug-in holds this very object
    JavaProxy& operator=(const JavaProxy&) = delete;

    // The Java interface's full name ("com.example.Listener").
    [[nodiscard]] const std::string& javaInterface() const { return m_Interface; }
    // Throws JavaException for a method the interface does not have.
    virtual void Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

private:
    std::string m_Interface;
};

class JavaClass {
public:
    virtual ~JavaClass() = default;
    // Calls a static method; throws JavaException when the class has no such method.
    virtual void CallStatic(std::string_view method, const std::vector<JavaValue>& args) = 0;
    // Calls a static method that returns a string; throws JavaException when there is none such.
    virtual std::string CallStaticString(std::string_view method, const std::vector<JavaValue>& args);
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
    // The player's current activity, the first argument of the plug-ins that need one.
    [[nodiscard]] static JavaValue CurrentActivity();
};

}  // namespace Engine::Platform
