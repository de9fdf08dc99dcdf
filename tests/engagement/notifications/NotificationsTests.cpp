// Local notifications: the request JSON, the id and time rules, and the plug-in stand-in's store
// after build, replace and cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../EngagementTestKit.h"
#include "engagement/notifications/NativeNotifications.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/platform/NotificationStandIn.h"
#include "engine/services/CallRecord.h"

namespace {
using Engine::Platform::NotificationStandIn;
using Zelq::NativeNotifications;
using Zelq::NotificationBuilder;
using Builder = NativeNotifications::Builder;
using Clock = std::chrono::system_clock;

// Monday 2026-12-28 09:00:00 UTC.
constexpr int64_t MONDAY_9AM = 1798448400000;

// The tests run on a clock that stands still and in a fixed time zone, so target times can be
// compared to the millisecond. Store shows what is scheduled at the moment, and Calls shows which
// plug-in methods were reached and in what order. A call that does nothing has to leave both
// unchanged.
class Notifications : public EngagementTest::ServicesTest {
protected:
    // Weekday and "tomorrow" targets are counted from local midnight, so the zone is set to UTC to
    // give the same numbers on every machine. Setting the variable is not enough by itself: tzset
    // makes the C library read it again.
    void SetUp() override {
        ServicesTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        SetNow(MONDAY_9AM);
    }
    // The clock is shared by the whole process. It is taken off here so that the fixed time does
    // not reach the tests that follow.
    void TearDown() override {
        Engine::Time::SetSystemClock(nullptr);
        ServicesTest::TearDown();
    }
    // The lambda keeps its own copy of the value and returns it at every call, so time moves only
    // when SetNow is called again.
    static void SetNow(int64_t millis) {
        Engine::Time::SetSystemClock([millis] { return Clock::time_point(std::chrono::milliseconds(millis)); });
    }
    nlohmann::json Store() {
        std::ifstream in(DataFolder() / NotificationStandIn::STORE_FILE);
        return in ? nlohmann::json::parse(in) : nlohmann::json::array();
    }
    // Returns the method names in the order of the calls. Each record must hold its method as a
    // string, or the conversion throws.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (auto& l : Engine::Services::ReadJsonLines(NotificationStandIn::RECORD_FILE)) out.push_back(l["method"]);
        return out;
    }
};

TEST_F(Notifications, TheRequestIsCompactJsonInTheFixedKeyOrder) {
    Builder b(10020, "Test Title", "Test message", true);
    // Counted from the fixed clock: 1798448400000 + 10000 gives the 1798448410000 expected below.
    b.DelayMillis(10000);
    // The whole text is compared, so a changed key order or an added space fails here. Sound and
    // icon are written as 1 or 0, while isCustomNotification is a JSON true or false.
    EXPECT_EQ(
        b.ToJson(),
        R"({"id":10020,"title":"Test Title","message":"Test message","targetTime":1798448410000,"repeatRate":0,)"
        R"("intentInfo":"","sound":1,"visibleIcon":1,"url":"","backgroundName":"zelq_style_1",)"
        R"("smallIconName":"ic_notify_small_gamepad","styleName":"zelq_notification_default","isCustomNotification":true})");
    // The same builder is changed further, so values not named here stay as they were. One day is
    // 24 * 3600 * 1000 = 86,400,000 ms.
    b.RepeatDays(1).Sound(false).VisibleIcon(false).OpenUrl("https://example.org/a\"b").StyleType(7);
    // Parsing is itself a check: the quote inside the URL would break the JSON if it were not
    // escaped.
    const auto j = nlohmann::json::parse(b.ToJson());
    EXPECT_EQ(j["repeatRate"], 86'400'000);
    EXPECT_EQ(j["sound"], 0);
    EXPECT_EQ(j["url"], "https://example.org/a\"b") << "strings are escaped";
    EXPECT_EQ(j["styleName"], "zelq_notification_default") << "a numbered style changes nothing";
}

TEST_F(Notifications, IdsAreDrawnFrom50To1499AndAMissingTimeIsRefused) {
    // The id is random, so the range is sampled 200 times. Both ends, 50 and 1499, are allowed.
    for (int i = 0; i < 200; ++i) {
        const int id = Builder("t", "m").id;
        ASSERT_GE(id, 50);
        ASSERT_LE(id, 1499);
    }
    // A builder made without arguments does not draw yet. It holds -1 until Build, where the
    // request further down gets its id of at least 50.
    EXPECT_EQ(Builder().id, -1);

    // Without a target time Build logs and stops before the plug-in is reached at all, so even the
    // first-request cleanup is not called.
    Builder none;
    none.Build();
    EXPECT_TRUE(Logs().Contains(NativeNotifications::NO_TARGET_TIME));
    EXPECT_TRUE(Store().empty());
    EXPECT_TRUE(Calls().empty());

    Builder drawn;
    drawn.DelaySeconds(5);
    drawn.Build();
    ASSERT_EQ(Store().size(), 1u);
    EXPECT_GE(Store()[0]["id"].get<int>(), 50);
    EXPECT_EQ(Store()[0]["targetTime"], MONDAY_9AM + 5000);
}

TEST_F(Notifications, AWeekdayTargetMayLieInThePast) {
    Builder b;
    b.TargetTime(1, 8, 30);  // Monday, today, 08:30 after 00:01
    // 09:00 less 29 minutes is 08:31, the requested 08:30 plus one minute. It has already passed,
    // and the target is not moved on to next week.
    EXPECT_EQ(b.targetTime, MONDAY_9AM - (29 * 60 * 1000)) << "today 08:31";
    b.TargetTime(0, 0, 0);  // Sunday: six days ahead
    // Weekdays count from Sunday as 0. Nine hours back is Monday's midnight, six days on is
    // Sunday, and the added minute makes it Sunday 00:01.
    EXPECT_EQ(b.targetTime, MONDAY_9AM - 9 * 3'600'000 + 6 * 86'400'000 + 60'000);
}

TEST_F(Notifications, TheStandInKeepsOneRequestPerIdAndForgetsCancelledOnes) {
    // Two requests with one id. The second has to take the place of the first, which is why the
    // store ends with two entries after three builds.
    Builder(7, "Old", "a", false).DelayMillis(60'000).Build();
    Builder(7, "New", "b", false).DelayMillis(60'000).Build();
    Builder(8, "Other", "c", false).DelayMillis(60'000).RepeatDays(1).Build();
    auto store = Store();
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0]["title"], "New") << "the old request of id 7 was replaced";
    EXPECT_EQ(store[1]["title"], "Other");
    // The first Build makes two calls and the next two make one each, four in all.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cancelObsoleteNotifications", "initNotification", "initNotification",
                                                 "initNotification"}))
        << "only the installation's first request cancels obsolete ones";
    // The mark is kept in the preferences, so the cleanup is not repeated after a restart.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ObsoleteNotifications"), 1);
    // Both times are 1798448400000 + 60000. The repeat part appears only for the request that has
    // a rate.
    EXPECT_EQ(NativeNotifications::GetAllNotifications().value_or(""),
              "7 \"New\" at 1798448460000; 8 \"Other\" at 1798448460000 every 86400000 ms");

    NativeNotifications::CancelById(7);
    ASSERT_EQ(Store().size(), 1u);
    EXPECT_EQ(Store()[0]["id"], 8);
    NativeNotifications::CancelAllNotifications();
    EXPECT_TRUE(Store().empty());
    // On Android the answer is present but empty, which differs from the missing answer given on
    // other platforms.
    EXPECT_EQ(NativeNotifications::GetLaunchIntent(), std::optional<std::string>(""));
}

TEST_F(Notifications, ObsoleteOnesArePastOneTimeRequests) {
    // Both requests are due at 09:00:01, so once the clock shows 10:00 they differ only in the
    // repeat, and that is what must save the second.
    Builder(1, "Past", "", false).DelayMillis(1000).Build();
    Builder(2, "Repeating", "", false).DelayMillis(1000).RepeatDays(1).Build();
    SetNow(MONDAY_9AM + 3'600'000);
    // Called directly, because the cleanup made by the first Build ran at 09:00, when nothing was
    // in the past yet.
    NativeNotifications::CancelObsoleteNotifications();
    ASSERT_EQ(Store().size(), 1u);
    EXPECT_EQ(Store()[0]["id"], 2);
}

TEST_F(Notifications, OffAndroidEveryCallDoesNothingAndTheQueriesAnswerNothing) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Builder(3, "t", "m", false).DelayMillis(1000).Build();
    NativeNotifications::CancelAllNotifications();
    EXPECT_FALSE(NativeNotifications::GetAllNotifications());
    EXPECT_FALSE(NativeNotifications::GetLaunchIntent());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Notifications, AMissingOrFailingPluginIsLoggedOnceAndLaterCallsAreSkipped) {
    // With the class gone, Build meets the failure and logs it. CancelById must then add no second
    // error, so the count stays at 1.
    Engine::Platform::JavaBridge::Unregister(NotificationStandIn::CLASS_NAME);
    Builder(3, "t", "m", false).DelayMillis(1000).Build();
    NativeNotifications::CancelById(3);
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(Logs().Contains("com.vovizevodov.notification.Notification class not found"));
}

TEST_F(Notifications, TheSceneBuilderSchedulesTomorrowAfterMidnightInTheSystemLanguageOnce) {
    auto* go = Engine::GameObject::Create("Notify");
    auto* nb = go->AddComponent<NotificationBuilder>();
    // Keeps the component from building by itself, so the calls below are the only ones.
    nb->awakeBuild = false;
    nb->info = Builder(42, "", "", false);
    // Here targetTime is minutes after midnight, 18 * 60 + 30 = 1110, and not the epoch
    // milliseconds a plain builder holds. Build adds them to tomorrow's midnight.
    nb->info.targetTime = 18 * 60 + 30;  // 18:30 tomorrow
    nb->info.RepeatDays(1);
    // Russian stands first, so an English title shows that the text was matched by language and
    // not by position.
    nb->localizedText = {{30, "Привет", "ru"}, {10, "Hello", "en"}};
    nb->Build();
    auto store = Store();
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0]["targetTime"], MONDAY_9AM - 9 * 3'600'000 + 86'400'000 + (18 * 60 + 30) * 60'000);
    EXPECT_EQ(store[0]["title"], "Hello") << "the system language is English here";
    // The key carries the id, so another repeating request is not held back by this one.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("BuildNotify_42"), "1");
    nb->Build();
    // Both calls come from the first Build: the cleanup and the request. The second Build adds
    // none.
    EXPECT_EQ(Calls().size(), 2u) << "a repeating one is scheduled once for its id";

    nb->localizedText.clear();
    // Without a repeat the once-per-id rule does not apply, so the mark stored for 42 cannot hide
    // the missing text.
    nb->info.repeatRate = 0;
    nb->Build();
    EXPECT_TRUE(Logs().Contains(NotificationBuilder::NO_TEXT));
}

TEST_F(Notifications, TheSceneBuilderRunsThreeSecondsOfGameTimeAfterItsStart) {
    auto* go = Engine::GameObject::Create("Notify");
    auto* nb = go->AddComponent<NotificationBuilder>();
    nb->info = Builder(5, "", "", false);
    nb->localizedText = {{10, "Hello", "en"}};
    // 29 steps make 2.9 s and the two below make 3.1 s. Stepping past both sides of 3.0 keeps
    // float rounding from deciding the result.
    StepFrames(29, 0.1f);
    EXPECT_TRUE(Store().empty());
    StepFrames(2, 0.1f);
    EXPECT_EQ(Store().size(), 1u);
}

}  // namespace
