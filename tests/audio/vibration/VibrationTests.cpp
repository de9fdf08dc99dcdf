// Vibration: the saved setting, the states, and the Java plug-in reached through the bridge.
#include <stdexcept>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeVibrationStandIn.h"
#include "audio/vibration/Vibration.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "support/EngineTest.h"

using Engine::Platform::JavaBridge;
using Engine::Platform::JavaClass;
using Engine::Platform::JavaException;
using Engine::Platform::JavaValue;
using Engine::Platform::NativeVibrationStandIn;
using Zelq::Vibration;

namespace {

class VibrationTest : public ZelqTest::EngineTest {};

// Fails at the call and not at the lookup: the class is found under its name, then whatever is
// called on it throws. That sets it apart from a class that is not registered, which is handled
// without a log line.
struct BrokenPlugin : JavaClass {
    void CallStatic(std::string_view, const std::vector<JavaValue>&) override { throw JavaException("device is gone"); }
};

TEST_F(VibrationTest, RequestsReachThePluginWithTheirArguments) {
    ASSERT_EQ(Engine::Application::platform(), Engine::RuntimePlatform::Android);
    Vibration::Vibrate(20);
    Vibration::VibratePattern({0, 100, 50, 100});
    Vibration::Cancel();
    // The calls are compared as one ordered list, so their sequence counts too. A pattern arrives
    // as a single argument that is itself an array, and Cancel reaches the plug-in under the name
    // Stop.
    EXPECT_EQ(NativeVibrationStandIn::Calls(), nlohmann::json::parse(R"([
        {"method": "Vibrate", "args": [20]},
        {"method": "VibratePattern", "args": [[0, 100, 50, 100]]},
        {"method": "Stop", "args": []}])"));
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_enabled);
}

TEST_F(VibrationTest, TapsAfterTapsLogAtMostOneLine) {
    for (int i = 0; i < 5; ++i) Vibration::Vibrate(20);
    Vibration::Cancel();
    EXPECT_EQ(NativeVibrationStandIn::Calls().size(), 6u);
    EXPECT_LE(Logs().Entries().size(), 1u) << "a vibration is recorded, not printed";
}

TEST_F(VibrationTest, StoredSettingDecidesAndOnlyOneMeansOn) {
    struct Case {
        int stored;
        bool enabled;
    };
    for (Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        Engine::ResetAllState();  // a fresh run: the state is read again
        Engine::PlayerPrefs::SetInt("vibroEnabled", c.stored);
        Vibration::Vibrate(20);
        EXPECT_EQ(Vibration::IsEnabled(), c.enabled);
        // The state is the stored number as it is: 2 stays 2 and is not turned into 0 or 1, yet it
        // counts as off.
        EXPECT_EQ(Vibration::valid_state(), c.stored);
        EXPECT_EQ(NativeVibrationStandIn::Calls().size(), c.enabled ? 1u : 0u);
    }
}

TEST_F(VibrationTest, OtherPlatformsDoNothingAndLeaveTheStateUnread) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Vibration::Vibrate(20);
    Vibration::Cancel();
    // Checked before IsEnabled, which reads the setting even on this platform and so moves the
    // state from unknown to enabled.
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_unknown);
    EXPECT_TRUE(NativeVibrationStandIn::Calls().empty());
    EXPECT_TRUE(Vibration::IsEnabled());
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_enabled);
    EXPECT_FALSE(Vibration::IsAllowPlatform(Engine::RuntimePlatform::IPhonePlayer));
}

TEST_F(VibrationTest, MissingPluginSwitchesVibrationOffSilently) {
    JavaBridge::Unregister(Vibration::native_android_class_name);
    Vibration::Vibrate(20);
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);
    EXPECT_TRUE(Logs().Entries().empty());

    int raised = 0;
    Vibration::OnVibroEnabled().Add(Engine::Delegate<bool>([&](bool) { ++raised; }));
    // Switching on still stores 1 and tells the listener, but the invalid state found in this run
    // outlasts it; the stored 1 waits for the state to be read afresh.
    Vibration::SetEnabled(true, true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("vibroEnabled"), 1);
    EXPECT_FALSE(Vibration::IsEnabled()) << "off until the application restarts";
}

TEST_F(VibrationTest, FailingPluginIsLoggedOnceAndSwitchesVibrationOff) {
    JavaBridge::Register(Vibration::native_android_class_name, [] { return std::make_shared<BrokenPlugin>(); });
    Vibration::Vibrate(20);
    // The first request logged the exception and left the state invalid, so this one stops before
    // the plug-in; the count below would be 2 otherwise.
    Vibration::Vibrate(20);
    EXPECT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    EXPECT_TRUE(Logs().Contains(
        "Vibration: com.vovizevodov.nativevibration.Vibration class not found!\n JavaException - device is gone"));
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);
}

TEST_F(VibrationTest, FailingListenerEndsTheNotificationAfterTheSettingIsStored) {
    int later = 0;
    Vibration::OnVibroEnabled().Add(Engine::Delegate<bool>([](bool) { throw std::runtime_error("toggle broke"); }));
    Vibration::OnVibroEnabled().Add(Engine::Delegate<bool>([&](bool) { ++later; }));
    // The setting is stored first, then the listeners run in the order they were added. The first
    // one throws, which skips the second and is logged here without reaching the caller.
    Vibration::SetEnabled(false, true);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(Logs().Contains("Vibration runtime_error - toggle broke"));
    // The fallback is 1, so a 0 here can only come from the stored key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("vibroEnabled", 1), 0);
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::Vibrate(20);
    EXPECT_TRUE(NativeVibrationStandIn::Calls().empty());
}

}  // namespace
