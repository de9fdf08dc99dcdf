/*
 * Keeps a table from Java class name to factory and answers lookups by running the factory found.
 * The table fills itself with the built-in classes on first use, and registering or unregistering
 * changes it from then on.
 */
#include "engine/platform/JavaBridge.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Reset.h"
#include "engine/platform/AppReviewStandIn.h"
#include "engine/platform/AppUpdateStandIn.h"
#include "engine/platform/NativeVibrationStandIn.h"
#include "engine/platform/NotificationStandIn.h"

namespace Engine::Platform {
namespace {

// An empty table is refilled on the next access.
std::map<std::string, JavaBridge::Factory, std::less<>>& Classes() {
    static ClassWide<std::map<std::string, JavaBridge::Factory, std::less<>>> classes;
    // The stand-ins this build ships with.
    if (classes->empty()) {
        NativeVibrationStandIn::RegisterWith(*classes);
        AppReviewStandIn::RegisterWith(*classes);
        AppUpdateStandIn::RegisterWith(*classes);
        NotificationStandIn::RegisterWith(*classes);
    }
    return *classes;
}

}  // namespace

std::string JavaClass::CallStaticString(std::string_view method, const std::vector<JavaValue>&) {
    throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + " returning a string");
}

JavaValue JavaBridge::CurrentActivity() { return std::string("activity:") + Application::identifier(); }

// Going through Classes() puts the built-in entries in first, so a registration under one of their
// names replaces it.
void JavaBridge::Register(std::string className, Factory factory) { Classes()[std::move(className)] = std::move(factory); }

// The entry stays with an empty factory instead of being erased, so the table cannot become empty
// and bring the built-in classes back.
void JavaBridge::Unregister(std::string_view className) {
    auto& classes = Classes();
    if (auto it = classes.find(className); it != classes.end()) it->second = nullptr;
}

std::shared_ptr<JavaClass> JavaBridge::FindClass(std::string_view className) {
    auto& classes = Classes();
    auto it = classes.find(className);
    if (it == classes.end() || !it->second) return nullptr;
    // Runs on each lookup, and an exception from the factory reaches the caller.
    return it->second();
}

}  // namespace Engine::Platform
