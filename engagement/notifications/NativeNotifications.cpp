/*
 * Collects the fields of a local notification in a fluent builder, turns them into JSON and passes
 * them to a Java plug-in on Android, or to an implementation that does nothing elsewhere. The
 * static facade and Builder::Build both go through instance(), which picks that implementation on
 * first use and keeps it. On Android each call then runs through CallPlugin, where one failure
 * clears valid_class and silences the calls after it. NotificationBuilder sits on top as a scene
 * component: it picks a text by language, works out a time on the next day and builds an ordinary
 * request. Times are set as absolute milliseconds, so a target has to be chosen before Build.
 */
#include "engagement/notifications/NativeNotifications.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/localization/Languages.h"

namespace Zelq {
namespace {

using Clock = std::chrono::system_clock;
constexpr int ENGLISH = 10;

// The upper bound is excluded, so a drawn id can never be -1, the value that marks an id as not
// yet drawn.
int DrawId() { return Engine::Random::Range(50, 1500); }

// The cast drops whatever is finer than a millisecond: 1.9996 s after the epoch becomes 1999.
int64_t ToMillis(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::tm LocalTime(Clock::time_point t) {
    const std::time_t raw = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&raw, &local);
    return local;
}

// A local calendar moment back on the clock; mktime settles the overflowing day and minute.
Clock::time_point FromLocal(std::tm local) {
    // The flag copied from the current time says whether daylight saving holds now. With -1,
    // mktime decides it for the target date instead, so a target beyond a clock change keeps its
    // wall-clock hour.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// The one implementation shared by all calls. The callback empties the pointer, after which
// instance() creates a new object, and on Android that one starts with valid_class true again.
std::unique_ptr<INativeNotification>& Instance() {
    static Engine::ClassWide<std::unique_ptr<INativeNotification>> instance(
        [](std::unique_ptr<INativeNotification>& i) { i.reset(); });
    return *instance;
}

}  // namespace

// ---- Builder ---------------------------------------------------------------------------------------

NativeNotifications::Builder::Builder(std::string title, std::string message)
    : id(DrawId()), title(std::move(title)), message(std::move(message)) {}

// An id given here is kept as it is, except -1, which Build replaces with a drawn one.
NativeNotifications::Builder::Builder(int32_t id, std::string title, std::string message, bool custom)
    : id(id), title(std::move(title)), message(std::move(message)), isCustomNotification(custom) {}

NativeNotifications::Builder& NativeNotifications::Builder::DelayMillis(int64_t delay) {
    // The delay counts from this call, not from Build: the sum is stored as a fixed moment. A
    // delay of 0 therefore still gives a nonzero target that Build accepts.
    targetTime = ToMillis(Engine::Time::Now()) + delay;
    return *this;
}

NativeNotifications::Builder& NativeNotifications::Builder::TargetTime(Clock::time_point time) {
    targetTime = ToMillis(time);
    return *this;
}

NativeNotifications::Builder& NativeNotifications::Builder::TargetTime(int dayOfWeek, int hours, int minutes) {
    std::tm local = LocalTime(Engine::Time::Now());
    // The remainder of a negative number is negative in C++, hence the added 7. On a Friday (5)
    // with Monday (1) wanted: 1 - 5 = -4, plus 7 is 3 days ahead. For today's own weekday the
    // result is 0, so the date stays.
    const int ahead = ((dayOfWeek - local.tm_wday) % 7 + 7) % 7;
    local.tm_mday += ahead;
    local.tm_hour = hours;
    // Minutes count from 00:01, so 59 gives 60 here, and FromLocal carries that into the next
    // hour. A day past the end of the month is carried in the same way.
    local.tm_min = 1 + minutes;
    local.tm_sec = 0;
    return TargetTime(FromLocal(local));
}

NativeNotifications::Builder& NativeNotifications::Builder::RepeatMillis(int64_t rate) {
    repeatRate = rate;
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::OpenIntent(std::string info) {
    intentInfo = std::move(info);
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::Sound(bool on) {
    // Kept as 1 or 0, so the JSON holds a number; isCustomNotification, by contrast, is written as
    // true or false.
    sound = on ? 1 : 0;
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::OpenUrl(std::string address) {
    url = std::move(address);
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::Background(std::string resName) {
    backgroundName = std::move(resName);
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::VisibleIcon(bool visible) {
    visibleIcon = visible ? 1 : 0;
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::StyleType(std::string name) {
    styleName = std::move(name);
    return *this;
}
NativeNotifications::Builder& NativeNotifications::Builder::SmallIcon(std::string name) {
    smallIconName = std::move(name);
    return *this;
}

std::string NativeNotifications::Builder::ToJson() const {
    // The ordered variant keeps keys in the order they are inserted; the plain json type would
    // sort them by name.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["title"] = title;
    j["message"] = message;
    j["targetTime"] = targetTime;
    j["repeatRate"] = repeatRate;
    j["intentInfo"] = intentInfo;
    j["sound"] = sound;
    j["visibleIcon"] = visibleIcon;
    j["url"] = url;
    j["backgroundName"] = backgroundName;
    j["smallIconName"] = smallIconName;
    j["styleName"] = styleName;
    j["isCustomNotification"] = isCustomNotification;
    // An indent of -1 puts everything on one line, and false leaves non-ASCII text as UTF-8
    // instead of escaping it. The replace handler swaps invalid UTF-8 bytes for the replacement
    // character, where the default handler would throw out of Build.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void NativeNotifications::Builder::Build() {
    if (targetTime == 0) {
        Engine::Log::Error(NO_TARGET_TIME);
        return;
    }
    // The drawn id is stored in this builder, so building the same object again sends the same id,
    // and the log below shows the id that was really sent.
    if (id == -1) id = DrawId();
    instance().InitNotification(*this);
    if (Engine::Application::isDevelopmentBuild())
        Engine::Log::Message("Build NativeNotification Id: " + std::to_string(id) + "\nMsg: " + title + " | " + message +
                             "\nTime: " + std::to_string(targetTime) + " Repeat: " + std::to_string(repeatRate) +
                             "\nStyle: " + styleName + "\nBackground: " + backgroundName + "\nSmall Icon: " + smallIconName +
                             "\nIcon: " + std::to_string(visibleIcon) + "\nTarget URL: " + url);
}

// ---- The facade ------------------------------------------------------------------------------------

INativeNotification& NativeNotifications::instance() {
    auto& inst = Instance();
    // The platform is asked only while the pointer is empty; later calls reuse the object, which
    // matters because valid_class lives in it.
    if (!inst) {
        if (Engine::Application::platform() == Engine::RuntimePlatform::Android) inst = std::make_unique<AndroidNotification>();
        else inst = std::make_unique<NotSupportedNotification>();
    }
    return *inst;
}

void NativeNotifications::Notify(const std::string& title, const std::string& message, int64_t delay, int64_t repeatRate,
                                 const std::string& intentInfo, bool sound, bool, const std::string& url,
                                 const std::string& backgroundName) {
    // The small icon and the style are not parameters, so they keep the builder's defaults. The
    // background is overwritten by whatever is passed, even an empty string.
    Builder b(title, message);
    b.DelayMillis(delay);
    b.repeatRate = repeatRate;
    b.intentInfo = intentInfo;
    b.sound = sound ? 1 : 0;
    b.url = url;
    b.backgroundName = backgroundName;
    b.Build();
}

void NativeNotifications::CancelById(int id) { instance().CancelById(id); }
void NativeNotifications::CancelAllNotifications() { instance().CancelAllNotifications(); }
void NativeNotifications::RestorePausedNotifications() { instance().RestorePausedNotifications(); }
std::optional<std::string> NativeNotifications::GetLaunchIntent() { return instance().GetLaunchIntent(); }
std::optional<std::string> NativeNotifications::GetAllNotifications() { return instance().GetAllNotifications(); }
void NativeNotifications::CancelObsoleteNotifications() { instance().CancelObsoleteNotifications(); }

void NativeNotifications::AddTestButtonToHiddenMenu(Engine::RectTransform* parent) {
    CanvasConstructor::AddButton(parent, "Test Push",
                                 Engine::Action::Function(&NativeNotifications::CreateTestNotificationAndQuit,
                                                          "NativeNotifications.CreateTestNotificationAndQuit"));
}

void NativeNotifications::AddActiveNotificationInfoToHiddenMenu(std::string& info) {
    // Without a result from the plug-in, only the line break is appended.
    info += GetAllNotifications().value_or("") + "\n";
}

void NativeNotifications::CreateTestNotificationAndQuit() {
    // The id lies above the range DrawId uses, so a drawn id cannot equal it. Build has to come
    // before Quit, since it hands the request over within this call; the target is 10 s ahead.
    Builder(10020, "Test Title", "Test message", true).DelayMillis(10000).Build();
    Engine::Application::Quit();
}

void NativeNotifications::RegisterHiddenMenu() {
    using Utility::HiddenMenuEntry;
    using Utility::HiddenMenuExtension;
    HiddenMenuEntry button{HiddenMenuExtension::Utility, 0, "NativeNotifications.AddTestButtonToHiddenMenu",
                           [](Engine::RectTransform* parent) { AddTestButtonToHiddenMenu(parent); }};
    Utility::HiddenMenuExtensions::Register(std::move(button));
    HiddenMenuEntry line;
    line.type = HiddenMenuExtension::BuildInfo;
    line.target = "NativeNotifications.AddActiveNotificationInfoToHiddenMenu";
    line.info = [](std::string& text) { AddActiveNotificationInfoToHiddenMenu(text); };
    Utility::HiddenMenuExtensions::Register(std::move(line));
}

// ---- AndroidNotification ---------------------------------------------------------------------------

template <class Call>
auto AndroidNotification::CallPlugin(const std::string& name, size_t argCount, Call&& call) -> decltype(call(nullptr)) {
    using Result = decltype(call(nullptr));
    // Result{} is the neutral answer for either caller: 0 for CallNative, which ignores it, and an
    // empty optional for CallNativeString.
    if (!valid_class) return Result{};
    auto cls = Engine::Platform::JavaBridge::FindClass(native_android_class_name);
    if (!cls) {
        valid_class = false;
        Engine::Log::Error(std::string("NativeNotifications: ") + native_android_class_name + " class not found");
        return Result{};
    }
    try {
        // The class is found anew for each call and released when this function returns, so the
        // callback must not keep the pointer.
        return call(cls.get());
    } catch (const std::exception& e) {
        Engine::Log::Error("NativeNotifications: Exeption in method " + name + " with " + std::to_string(argCount) + " args\n");
        Engine::Log::Exception(e.what());
        // The flag is shared by all methods: a failed cancel also stops later requests from being
        // sent.
        valid_class = false;
        return Result{};
    }
}

void AndroidNotification::CallNative(const std::string& name, std::vector<Engine::Platform::JavaValue> args) {
    // The plug-in's methods take the current activity as their first argument, so callers pass
    // only what follows it. For initNotification the list becomes activity and JSON, and the
    // logged count is 2.
    args.insert(args.begin(), Engine::Platform::JavaBridge::CurrentActivity());
    CallPlugin(name, args.size(), [&](Engine::Platform::JavaClass* cls) {
        if (cls) cls->CallStatic(name, args);
        return 0;
    });
}

std::optional<std::string> AndroidNotification::CallNativeString(const std::string& name) {
    return CallPlugin(name, 1, [&](Engine::Platform::JavaClass* cls) -> std::optional<std::string> {
        if (!cls) return std::nullopt;
        return cls->CallStaticString(name, {Engine::Platform::JavaBridge::CurrentActivity()});
    });
}

void AndroidNotification::InitNotification(const NativeNotifications::Builder& builder) {
    // A saved flag lets this run once, not once per start. The cancel goes out ahead of the first
    // request; should it fail, valid_class is already false when CallNative is reached below.
    if (Engine::PlayerPrefs::GetInt(OBSOLETE_PREF, 0) != 1) {
        Engine::PlayerPrefs::SetInt(OBSOLETE_PREF, 1);
        CancelObsoleteNotifications();
    }
    CallNative("initNotification", {builder.ToJson()});
}

void AndroidNotification::CancelById(int id) { CallNative("cancelNotificationById", {int64_t{id}}); }
void AndroidNotification::CancelAllNotifications() { CallNative("cancelAllNotification", {}); }
void AndroidNotification::RestorePausedNotifications() { CallNative("restoreNotifications", {}); }
void AndroidNotification::CancelObsoleteNotifications() { CallNative("cancelObsoleteNotifications", {}); }
std::optional<std::string> AndroidNotification::GetLaunchIntent() { return CallNativeString("getLastIntentContent"); }
std::optional<std::string> AndroidNotification::GetAllNotifications() {
    return CallNativeString("getAllSavedNotificationsString");
}

// ---- NotificationBuilder ---------------------------------------------------------------------------

void NotificationBuilder::Awake() {
    if (!awakeBuild || Engine::Application::platform() != Engine::RuntimePlatform::Android) return;
    // The delayed call holds a reference that it checks when it fires, so nothing is built if the
    // component no longer exists by then.
    Engine::Ref<NotificationBuilder> self = this;
    DelayedCallHandler::Invoke(this, Engine::Action([self] {
                                   if (auto* b = self.Get()) b->Build();
                               }),
                               BUILD_DELAY, false, true);
}

void NotificationBuilder::Build() {
    // A repeating notification needs scheduling only once, so a saved key per id makes later
    // builds return early. With id 7 the key is "BuildNotify_7". One-time notifications skip this
    // check and are scheduled on every Build.
    if (info.repeatRate != 0) {
        if (info.id == -1) info.id = DrawId();
        const std::string key = BUILD_PREF_PREFIX + std::to_string(info.id);
        if (Engine::PlayerPrefs::HasKey(key)) return;
        Engine::PlayerPrefs::SetString(key, "1");
    }
    const auto* text = SelectText(static_cast<int>(::Languages::GetSystemLanguage()));
    if (!text) {
        Engine::Log::Error(NO_TEXT);
        return;
    }
    std::tm local = LocalTime(Engine::Time::Now());
    // On the last day of a month this gives, say, June 31, which mktime turns into July 1.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // The scene's record keeps its minutes, so a second Build schedules the same time again.
    NativeNotifications::Builder request = info;
    // The scene's field holds minutes while the request needs epoch milliseconds, so the copied
    // value is replaced. Built on March 14 at 18:20 with 540, the target is midnight of March 15
    // plus 540 minutes, that is 09:00.
    request.TargetTime(FromLocal(local) + std::chrono::minutes(info.targetTime));
    request.title = text->title;
    request.message = text->message;
    request.Build();
}

// Tries the exact language, then English, then the first entry, and returns null only for an empty
// list. With entries 14 and 10, a request for 22 gets 10; with 14 alone it gets 14. Of duplicates
// the earlier one wins. The pointer leads into localizedText, so it must not be kept across a
// change to that list.
const NotificationBuilder::LocalizedNotify* NotificationBuilder::SelectText(int lang) const {
    for (const auto& t : localizedText)
        if (t.lang == lang) return &t;
    for (const auto& t : localizedText)
        if (t.lang == ENGLISH) return &t;
    return localizedText.empty() ? nullptr : &localizedText.front();
}

}  // namespace Zelq
