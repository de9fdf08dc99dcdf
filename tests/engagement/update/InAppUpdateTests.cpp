#include "engagement/update/InAppUpdate.h"

#include <gtest/gtest.h>

#include "../EngagementTestKit.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CallRecord.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace {
using Engine::Platform::AppUpdateStandIn;
using Engine::Platform::JavaValue;
using Zelq::SceneManagement::SceneLoaderBase;
using Zelq::Services::InAppUpdate;
using Zelq::Services::InAppUpdateAndroid;
using Zelq::Services::InAppUpdateLoadable;

// Starts each test in InitScene with MainMenu registered, so a completed switch shows as a change
// of the active scene.
class Update : public EngagementTest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Engine::SceneManager::Register("InitScene", [] {});
        Engine::SceneManager::Register("MainMenu", [] {});
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        auto& hooks = Zelq::SceneManagement::LoaderHooks::Get();
        hooks.setDownloadNoteText = [this](const std::string& t) {
            // The screen may set the same text on many frames; storing only changes keeps one
            // entry for each run of equal notes.
            if (notes.empty() || notes.back() != t) notes.push_back(t);
        };
    }
    static std::string Scene() { return Engine::SceneManager::GetActiveScene().name(); }
    bool Contains(const std::string& note) const { return std::find(notes.begin(), notes.end(), note) != notes.end(); }
    std::vector<std::string> notes;  // the loading screen's download note, as it changed
};
}  // namespace

TEST_F(Update, TheFirstSwitchWaitsBehindTheLoadingScreenWhileTheUpdateDownloads) {
    AppUpdateStandIn::Settings().outcome = AppUpdateStandIn::Outcome::Download;
    // 1 << 20 is 1048576 bytes, shown as 1 Mb. Two steps report 524288 and then 1048576 bytes,
    // which become "0.5/1 Mb" and "1/1 Mb".
    AppUpdateStandIn::Settings().totalBytes = 1 << 20;
    AppUpdateStandIn::Settings().progressSteps = 2;
    InAppUpdate::Init();
    auto loadable = SceneLoaderBase::FindLoadable<InAppUpdateLoadable>();
    ASSERT_TRUE(loadable);
    EXPECT_EQ(loadable->identifier(), "Update application version");
    // Before the plug-in reports a size there are no numbers to show, so the note begins with
    // dots.
    EXPECT_EQ(loadable->GetProgressBytesString(), "...");

    SceneLoaderBase::SwitchToScene("MainMenu");
    // Waits on the progress and not on the scene, because a full download alone does not end the
    // switch.
    ASSERT_TRUE(StepWhileWaiting([&] { return loadable->progress() == 1.0f; }));
    StepFrames(3);  // the loading screen reads the fields on its frames
    EXPECT_EQ(Scene(), "InitScene") << "the store's flow takes over after a download; the switch keeps waiting";
    EXPECT_EQ(loadable->totalBytes(), 1 << 20);
    EXPECT_TRUE(Contains("... Please wait, the update is downloading.")) << "while the store is asked";
    EXPECT_TRUE(Contains("0.5/1 Mb Please wait, the update is downloading."));
    EXPECT_TRUE(Contains("1/1 Mb Please wait, the update is downloading."));
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());

    loadable->Dispose();  // what ends the wait on the desktop: nothing of the store takes over here
    EXPECT_TRUE(StepUntil([] { return Scene() == "MainMenu"; }, 600));

    auto records = Engine::Services::ReadJsonLines(AppUpdateStandIn::RECORD_FILE);
    // One record for the check, one for the size and one for each of the two progress steps; index
    // 3 is therefore the last step, with the full byte count.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["method"], "check");
    EXPECT_EQ(records[1], (nlohmann::json{{"callback", "onBeginLoadAppUpdate"}, {"args", {1 << 20}}}));
    EXPECT_EQ(records[3], (nlohmann::json{{"callback", "onLoadProgressAppUpdated"}, {"args", {1 << 20}}}));
}

// Three ways to have nothing to download must all end the wait. A null log means that the case
// expects no particular message.
TEST_F(Update, NoUpdateAFailingCheckOrAMissingPlugInLetTheFirstSceneLoad) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* log;
    };
    const Case cases[] = {
        {"no update", [] {}, nullptr},
        {"the check throws", [] { AppUpdateStandIn::Settings().outcome = AppUpdateStandIn::Outcome::Throw; },
         "Check app version"},
        {"the plug-in is missing", [] { Engine::Platform::JavaBridge::Unregister(AppUpdateStandIn::CLASS_NAME); },
         "java.lang.ClassNotFoundException: com.vovizevodov.appupdate.AppUpdateBridge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        // Replaces the settings as a whole, so the Throw outcome of one case can't reach the next.
        // Registering the class again likewise undoes an Unregister.
        AppUpdateStandIn::Settings() = {.delay = std::chrono::milliseconds(5)};
        Engine::Platform::JavaBridge::Register(AppUpdateStandIn::CLASS_NAME, [] { return std::make_shared<AppUpdateStandIn>(); });
        Logs().Clear();
        // The script must run after the reset above, which would wipe its change, and before Init,
        // which starts the check.
        c.script();
        InAppUpdate::Init();
        auto loadable = SceneLoaderBase::FindLoadable<InAppUpdateLoadable>();
        ASSERT_TRUE(loadable);
        SceneLoaderBase::SwitchToScene("MainMenu");
        // Both conditions are needed: the new scene can be active while the loader is still
        // finishing.
        EXPECT_TRUE(StepWhileWaiting([] { return Scene() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }));
        EXPECT_TRUE(loadable->isDone());
        EXPECT_FALSE(loadable->platform()) << "the plug-in's listener is let go";
        if (c.log) {
            EXPECT_TRUE(Logs().Contains(c.log));
        }
    }
}

TEST_F(Update, TheListenerWritesTheCallbacksIntoTheLoadable) {
    AppUpdateStandIn::Settings().delay = std::chrono::seconds(10);  // its own answer never comes
    auto platform = std::make_shared<InAppUpdateAndroid>();
    auto loadable = std::make_shared<InAppUpdateLoadable>(platform);
    platform->CheckForUpdates(loadable);
    Engine::Platform::CancelWorkers();

    platform->Invoke("onBeginLoadAppUpdate", {JavaValue{int64_t{1} << 20}});
    EXPECT_EQ(loadable->progress(), 0.0f);
    // 512 * 1024 of 1048576 bytes is exactly one half, so the float can be compared for equality.
    platform->Invoke("onLoadProgressAppUpdated", {JavaValue{int64_t{512} * 1024}});
    EXPECT_EQ(loadable->progress(), 0.5f);
    EXPECT_EQ(loadable->GetProgressBytesString(), "0.5/1 Mb");
    EXPECT_FALSE(loadable->isDone());
    EXPECT_THROW(platform->Invoke("onDownloaded", {}), Engine::Platform::JavaException);
    // A known callback without its argument throws just as an unknown name does.
    EXPECT_THROW(platform->Invoke("onBeginLoadAppUpdate", {}), Engine::Platform::JavaException);
    platform->Invoke("onSkippedAppUpdate", {});
    EXPECT_TRUE(loadable->isDone());
    EXPECT_FALSE(loadable->platform());

    // A store that never told the size gives no fraction, not a division by zero.
    auto unsized = std::make_shared<InAppUpdateLoadable>(nullptr);
    unsized->OnLoadProgressChanged(4096);
    EXPECT_EQ(unsized->progress(), 0.0f);
}
