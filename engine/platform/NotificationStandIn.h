#pragma once
// The stand-in of the maker's notification plug-in, com.vovizevodov.notification.Notification.
// Nothing is shown on this desktop; the scheduled requests are kept, as the plug-in keeps them, in
// "notifications.json" in the data folder (a new request replaces one of the same id), and every
// call is recorded in "Notification.jsonl". Every method takes the current activity first.
#include <map>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace Engine::Platform {

class NotificationStandIn : public JavaClass {
public:
    static constexpr const char* CLASS_NAME = "com.vovizevodov.notification.Notification";
    static constexpr const char* STORE_FILE = "notifications.json";
    static constexpr const char* RECORD_FILE = "Notification.jsonl";

    void CallStatic(std::string_view method, const std::vector<JavaValue>& args) override;
    std::string CallStaticString(std::string_view method, const std::vector<JavaValue>& args) override;
    static void RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes);
};

}  // namespace Engine::Platform
