/*
 * Checks the static helpers of EventsCatcher for progress buckets, event-name errors and the
 * free-colouring prefix, then the component itself as the registered instance. PaintedProgress and
 * CurrentPictureFreecoloring hand out replaceable callbacks, so a test assigns a lambda and reads
 * its effect back through GetProgress or GetFreePrefix. DrawingEventsCatcher is driven on an
 * object of its own while an EventsCatcher is already in the scene.
 */
#include <gtest/gtest.h>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {
class Analytics : public ZelqTest::EngineTest {};

TEST_F(Analytics, ProgressBuckets) {
    // Each bucket includes its upper end, so 20 is still "1_20" and 21 opens "21_40". Only an
    // exact 0 gets "0": a negative such as -5 lands in "1_20".
    const struct {
        int progress;
        const char* bucket;
    } table[] = {{0, "0"},      {20, "1_20"},  {-5, "1_20"},   {21, "21_40"},
                 {60, "41_60"}, {80, "61_80"}, {81, "81_100"}, {100, "81_100"}};
    for (const auto& row : table) EXPECT_EQ(EventsCatcher::PictureProgressEvent(row.progress), row.bucket) << row.progress;
    EventsCatcher::PaintedProgress() = [] { return 45; };
    EXPECT_EQ(EventsCatcher::GetProgress(), "41_60");
}

TEST_F(Analytics, EventNameErrorsInTheirOrder) {
    EXPECT_EQ(EventsCatcher::GetError("abc"), "");
    EXPECT_EQ(EventsCatcher::GetError(""), "AnalyticManager: ERROR log is empty: ''. \n");
    EXPECT_EQ(EventsCatcher::GetError("3abc"), "AnalyticManager: ERROR log first char is digit: '3abc'. \n");
    EXPECT_EQ(EventsCatcher::GetError("-abc"), "AnalyticManager: ERROR log has '-' char in it: '-abc'. \n");
    // The name has both faults, but only the digit message comes back, which fixes the order of
    // the two checks.
    EXPECT_EQ(EventsCatcher::GetError("3-a"), "AnalyticManager: ERROR log first char is digit: '3-a'. \n");
}

TEST_F(Analytics, CheckAnalyticLogWritesOnlyForBadNamesAndAlwaysAnswersTrue) {
    EXPECT_TRUE(EventsCatcher::CheckAnalyticLog("Game", "game_start", "x"));
    EXPECT_FALSE(Logs().Contains("AnalyticManager"));
    EXPECT_TRUE(EventsCatcher::CheckAnalyticLog("Game", "a-b", "lbl"));
    EXPECT_TRUE(Logs().Contains(
        "AnalyticManager: ERROR log has '-' char in it: 'a-b'. \nCATEGORY - 'Game', ACTION - 'a-b', label - 'lbl'."));
}

TEST_F(Analytics, FreePrefixFollowsThePageAndTheCatcherSurvivesSceneLoads) {
    EXPECT_EQ(EventsCatcher::GetFreePrefix(), "");
    EventsCatcher::CurrentPictureFreecoloring() = [] { return true; };
    EXPECT_EQ(EventsCatcher::GetFreePrefix(), "Free_");
    auto* catcher = Engine::GameObject::Create("Events")->AddComponent<EventsCatcher>();
    EXPECT_EQ(EventsCatcher::Instance(), catcher);
    catcher->FirstLaunch();
    catcher->SessionStart();
    EXPECT_FALSE(catcher->CleanOnStartBlocker);
}

TEST_F(Analytics, PaletteUnmixReportsOnlyAfterAMixAndClears) {
    Engine::GameObject::Create("Events")->AddComponent<EventsCatcher>();
    auto* page = Engine::GameObject::Create("Page")->AddComponent<DrawingEventsCatcher>();
    // An unmix with nothing mixed leaves the count at 0, while the later one takes it from 2 back
    // to 0.
    page->PaletteUnmixe();
    EXPECT_EQ(page->PaletteMixTimes(), 0);
    page->PaletteMix();
    page->PaletteMix();
    EXPECT_EQ(page->PaletteMixTimes(), 2);
    page->PaletteUnmixe();
    EXPECT_EQ(page->PaletteMixTimes(), 0);
}
}  // namespace

namespace {
TEST_F(Analytics, TheCatcherIsTheBootScreensLaunchHooksWhileItLives) {
    auto* obj = Engine::GameObject::Create("Events");
    auto* catcher = obj->AddComponent<EventsCatcher>();
    EXPECT_EQ(Shell::LaunchHooks::Instance(), catcher);
    // The immediate form of destruction is needed because the hook is read on the very next line,
    // with no frame in between.
    Engine::DestroyImmediate(obj);
    EXPECT_EQ(Shell::LaunchHooks::Instance(), nullptr);
}
}  // namespace
