#pragma once
// Local notifications, scheduled through the maker's Android notification plug-in. A request is
// built with Builder, sent to the plug-in as one compact JSON object, and the plug-in shows it at
// its time. On other platforms every call does nothing.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

namespace Engine {
class RectTransform;
}

namespace Zelq {

class INativeNotification;

class NativeNotifications {
public:
    static constexpr const char* defaultBackgroundName = "zelq_style_1";
    static constexpr const char* defaultSmallIconName = "ic_notify_small_gamepad";
    static constexpr const char* defaultStyleName = "zelq_notification_default";
    static constexpr const char* NO_TARGET_TIME = "NativeNotifications: Unable to build a notification without target time.";

    // One request; its fields are the JSON keys, in this order.
    class Builder {
    public:
        int32_t id = -1;  // -1: drawn when built
        std::string title;
        std::string message;
        int64_t targetTime = 0;  // milliseconds since 1970-01-01 00:00 UTC; 0 is unset
        int64_t repeatRate = 0;  // milliseconds; 0 shows once
        std::string intentInfo;
        int32_t sound = 1;
        int32_t visibleIcon = 1;
        std::string url;
        std::string backgroundName = defaultBackgroundName;
        std::string smallIconName = defaultSmallIconName;
        std::string styleName = defaultStyleName;
        bool isCustomNotification = false;

        Builder() = default;
        // A random id from 50 to 1499.
        Builder(std::string title, std::string message);
        Builder(int32_t id, std::string title, std::string message, bool custom);

        Builder& DelayMillis(int64_t delay);
        Builder& DelaySeconds(int64_t delay) { return DelayMillis(delay * 1000); }
        Builder& TargetTime(std::chrono::system_clock::time_point time);
        // This week's `day` (0 Sunday .. 6 Saturday, today counts) at 00:01 local time plus the
        // given hours and minutes; may lie in the past.
        Builder& TargetTime(int dayOfWeek, int hours, int minutes);
        Builder& RepeatMillis(int64_t rate);
        Builder& RepeatSeconds(int64_t seconds) { return RepeatMillis(seconds * 1000); }
        Builder& RepeatDays(int days) { return RepeatMillis(int64_t{days} * 86'400'000); }
        Builder& OpenIntent(std::string info);
        Builder& Sound(bool sound);
        Builder& OpenUrl(std::string url);
        Builder& Background(std::string resName);
        Builder& VisibleIcon(bool visible);
        Builder& StyleType(std::string name);
        Builder& StyleType(int) { return *this; }
        Builder& SmallIcon(std::string name);

        // The request as the plug-in reads it: compact JSON, keys in field order.
        [[nodiscard]] std::string ToJson() const;
        // Hands the request to the plug-in; refused (and logged) without a target time.
        void Build();
    };

    static INativeNotification& instance();

    static void Notify(const std::string& title, const std::string& message, int64_t delay, int64_t repeatRate,
                       const std::string& intentInfo, bool sound, bool vibrate, const std::string& url,
                       const std::string& backgroundName);
    static void CancelById(int id);
    static void CancelAllNotifications();
    static void RestorePausedNotifications();
    [[nodiscard]] static std::optional<std::string> GetLaunchIntent();
    [[nodiscard]] static std::optional<std::string> GetAllNotifications();
    static void CancelObsoleteNotifications();

    // The hidden menu's "Test Push" button and the line of scheduled notifications.
    static void AddTestButtonToHiddenMenu(Engine::RectTransform* parent);
    static void AddActiveNotificationInfoToHiddenMenu(std::string& info);
    static void CreateTestNotificationAndQuit();
    static void RegisterHiddenMenu();
};

class INativeNotification {
public:
    virtual ~INativeNotification() = default;
    virtual void CancelById(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void RestorePausedNotifications() = 0;
    virtual std::optional<std::string> GetLaunchIntent() = 0;
    virtual std::optional<std::string> GetAllNotifications() = 0;
    virtual void CancelObsoleteNotifications() = 0;
    virtual void InitNotification(const NativeNotifications::Builder& builder) = 0;
};

// The plug-in through the Java bridge. After the first failure every later call is skipped.
class AndroidNotification final : public INativeNotification {
public:
    static constexpr const char* native_android_class_name = "com.vovizevodov.notification.Notification";
    static constexpr const char* OBSOLETE_PREF = "ObsoleteNotifications";

    void CancelById(int id) override;
    void CancelAllNotifications() override;
    void RestorePausedNotifications() override;
    std::optional<std::string> GetLaunchIntent() override;
    std::optional<std::string> GetAllNotifications() override;
    void CancelObsoleteNotifications() override;
    void InitNotification(const NativeNotifications::Builder& builder) override;

    bool valid_class = true;

private:
    void CallNative(const std::string& name, std::vector<Engine::Platform::JavaValue> args);
    std::optional<std::string> CallNativeString(const std::string& name);
    // Opens the class and runs `call` with it; a missing class or a throwing call is logged once
    // and turns the plug-in off for the rest of the run.
    template <class Call>
    auto CallPlugin(const std::string& name, size_t argCount, Call&& call) -> decltype(call(nullptr));
};

class NotSupportedNotification final : public INativeNotification {
public:
    void CancelById(int) override {}
    void CancelAllNotifications() override {}
    void RestorePausedNotifications() override {}
    std::optional<std::string> GetLaunchIntent() override { return std::nullopt; }
    std::optional<std::string> GetAllNotifications() override { return std::nullopt; }
    void CancelObsoleteNotifications() override {}
    void InitNotification(const NativeNotifications::Builder&) override {}
};

// Schedules the notification set in scene data 3 s after its scene starts: tomorrow at local
// midnight plus `info.targetTime` minutes, in the device's language.
class NotificationBuilder : public Engine::Component {
public:
    static constexpr const char* NO_TEXT = "NotificationBuilder: localized text for not found.";
    static constexpr const char* BUILD_PREF_PREFIX = "BuildNotify_";
    static constexpr float BUILD_DELAY = 3.0f;

    struct LocalizedNotify {
        int lang = 10;  // the platform's system-language value; English is 10
        std::string title;
        std::string message;
    };

    bool awakeBuild = true;
    NativeNotifications::Builder info;  // targetTime: minutes after the next midnight
    std::vector<LocalizedNotify> localizedText;

    void Awake() override;
    void Build();
    [[nodiscard]] const LocalizedNotify* SelectText(int lang) const;
};

}  // namespace Zelq
