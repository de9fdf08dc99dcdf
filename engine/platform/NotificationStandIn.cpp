/*
 * Answers the static calls of a Java notification class by editing a JSON list in a file. The list
 * is not held in memory: a call that changes it reads the whole file through ReadStore, edits the
 * array and writes it back through WriteStore, so it survives a restart. Arguments are checked
 * first, and such a call is recorded before the list is touched. Refused calls leave as
 * JavaException in the wording of Java's own errors, while a damaged file or a failed write is
 * only logged.
 */
#include "engine/platform/NotificationStandIn.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/system/DurableFile.h"
#include "engine/core/Time.h"
#include "engine/services/CallRecord.h"

namespace Engine::Platform {
namespace {

std::filesystem::path StorePath() { return Application::persistentDataPath() / NotificationStandIn::STORE_FILE; }

// A file that can't be opened counts as an empty list and is not logged, as before the first
// request. Parsing is told not to throw: bad text gives a discarded value, which is no array and
// so takes the same path as valid JSON of another kind.
nlohmann::json ReadStore() {
    std::ifstream in(StorePath(), std::ios::binary);
    if (!in) return nlohmann::json::array();
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) {
        Log::Error("Notification stand-in: notifications.json is damaged; starting an empty list");
        return nlohmann::json::array();
    }
    return j;
}

// Written durably, so a crash never leaves half a list.
void WriteStore(const nlohmann::json& list) {
    // Text that is not valid UTF-8 is written with replacement characters; the default handler
    // would throw from dump, and the list would not be saved.
    const auto why = System::WriteFileDurably(StorePath(), list.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    if (!why.empty()) Log::Error("Notification stand-in: " + why);
}

// Always throws, so callers use the pointer they have just checked without a return of their own.
void NoSuchMethod(std::string_view method, const char* signature) {
    throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + signature);
}

// The activity comes first; `rest` further arguments follow it.
void CheckActivity(std::string_view method, const std::vector<JavaValue>& args, size_t rest, const char* signature) {
    // The count is tested first, so args[0] exists when its type is asked for, and callers may
    // read args[1] when `rest` is 1.
    if (args.size() != 1 + rest || !std::holds_alternative<std::string>(args[0])) NoSuchMethod(method, signature);
}

int64_t NowMillis() { return std::chrono::duration_cast<std::chrono::milliseconds>(Time::Now().time_since_epoch()).count(); }

}  // namespace

void NotificationStandIn::CallStatic(std::string_view method, const std::vector<JavaValue>& args) {
    if (method == "initNotification") {
        CheckActivity(method, args, 1, "(Landroid/app/Activity;Ljava/lang/String;)V");
        const auto* text = std::get_if<std::string>(&args[1]);
        if (!text) NoSuchMethod(method, "(Landroid/app/Activity;Ljava/lang/String;)V");
        auto request = nlohmann::json::parse(*text, nullptr, false);
        if (!request.is_object() || !request.contains("id") || !request["id"].is_number_integer())
            throw JavaException("org.json.JSONException: not a notification request");
        Services::AppendJsonLine(RECORD_FILE, {{"method", "initNotification"}, {"request", request}});
        auto list = ReadStore();
        // Entries with the new request's id go before it is added at the end, so a rescheduled
        // notification moves to the back. erase returns the next iterator, which keeps the walk
        // valid.
        for (auto it = list.begin(); it != list.end();)
            it = (*it).value("id", -1) == request["id"].get<int>() ? list.erase(it) : std::next(it);
        list.push_back(std::move(request));
        WriteStore(list);
        return;
    }
    if (method == "cancelNotificationById") {
        CheckActivity(method, args, 1, "(Landroid/app/Activity;I)V");
        const auto* id = std::get_if<int64_t>(&args[1]);
        if (!id) NoSuchMethod(method, "(Landroid/app/Activity;I)V");
        Services::AppendJsonLine(RECORD_FILE, {{"method", "cancelNotificationById"}, {"id", *id}});
        auto list = ReadStore();
        // An id that is not in the list removes nothing, yet the file is written again.
        for (auto it = list.begin(); it != list.end();) it = (*it).value("id", -1) == *id ? list.erase(it) : std::next(it);
        WriteStore(list);
        return;
    }
    if (method == "cancelAllNotification" || method == "restoreNotifications" || method == "cancelObsoleteNotifications") {
        CheckActivity(method, args, 0, "(Landroid/app/Activity;)V");
        Services::AppendJsonLine(RECORD_FILE, {{"method", method}});
        if (method == "restoreNotifications") return;  // nothing is paused on this desktop
        auto list = ReadStore();
        if (method == "cancelAllNotification") {
            list = nlohmann::json::array();
        } else {
            // Obsolete: a one-time notification whose time has passed.
            const int64_t now = NowMillis();
            // At now = 5000, an entry with targetTime 4000 and no repeatRate is dropped, while one
            // with repeatRate 60000 stays whatever its time. A missing targetTime reads as 0 and
            // so counts as passed.
            for (auto it = list.begin(); it != list.end();)
                it = ((*it).value("repeatRate", int64_t{0}) == 0 && (*it).value("targetTime", int64_t{0}) < now) ? list.erase(it)
                                                                                                                 : std::next(it);
        }
        WriteStore(list);
        return;
    }
    NoSuchMethod(method, "");
}

std::string NotificationStandIn::CallStaticString(std::string_view method, const std::vector<JavaValue>& args) {
    CheckActivity(method, args, 0, "(Landroid/app/Activity;)Ljava/lang/String;");
    if (method == "getLastIntentContent") return {};  // the program is never opened from a notification here
    if (method == "getAllSavedNotificationsString") {
        std::string out;
        // One entry reads 7 "Tea" at 5000 every 60000 ms, and entries are joined by semicolons.
        // The repeat part is left out when the rate is 0 or missing.
        for (const auto& n : ReadStore()) {
            if (!out.empty()) out += "; ";
            out += std::to_string(n.value("id", -1)) + " \"" + n.value("title", "") + "\" at " +
                   std::to_string(n.value("targetTime", int64_t{0}));
            if (const auto repeat = n.value("repeatRate", int64_t{0})) out += " every " + std::to_string(repeat) + " ms";
        }
        return out.empty() ? "No notifications" : out;
    }
    NoSuchMethod(method, "(Landroid/app/Activity;)Ljava/lang/String;");
    return {};
}

void NotificationStandIn::RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes) {
    classes[CLASS_NAME] = [] { return std::make_shared<NotificationStandIn>(); };
}

}  // namespace Engine::Platform
