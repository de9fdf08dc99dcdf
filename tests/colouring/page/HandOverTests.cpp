// The hand-over from the colouring home to the page: the play mode and the class-wide studio
// state outlive the scene switch between them.
#include <gtest/gtest.h>

#include "colouring/page/CampaignController.h"
#include "colouring/page/GameStateHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

namespace {
using PlayMode = CampaignController::PlayMode;

// Each test starts with Home loaded and one frame run. Both scenes build a single plain object and
// no CampaignController, so the controller a test sees comes from Instance() or from the test's
// own placing.
class HandOver : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneManager::Register("Home", [] { Engine::GameObject::Create("HomeThing"); });
        Engine::SceneManager::Register("Page", [] { Engine::GameObject::Create("PageThing"); });
        Engine::SceneManager::LoadSceneImmediate("Home");
        StepFrames(1);
    }
};

TEST_F(HandOver, TheModeChosenOnTheHomeReachesThePageAcrossTheSceneSwitch) {
    // No controller has been placed at this point, so Instance() has to supply one instead of
    // returning null.
    CampaignController* chosen = CampaignController::Instance();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Mode, PlayMode::Normal) << "nothing chosen yet";
    chosen->SetPlaymode(PlayMode::TimeInSeconds, 75);
    GameStateHolder::CurrentAlbum() = "Album_01";
    GameStateHolder::CurrentPicture() = "pic3";

    Engine::SceneManager::LoadSceneImmediate("Page");
    StepFrames(2);
    // The pointers are compared, not the values: a fresh controller with the mode copied over
    // would fail here.
    ASSERT_EQ(CampaignController::Instance(), chosen) << "one instance, kept across loads";
    EXPECT_EQ(chosen->Mode, PlayMode::TimeInSeconds);
    EXPECT_FLOAT_EQ(chosen->Argument, 75);
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_01");
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic3");

    // Argument stays at 75 under Normal, so its value means something only together with Mode.
    chosen->Reset();
    EXPECT_EQ(chosen->Mode, PlayMode::Normal);
    EXPECT_FLOAT_EQ(chosen->Argument, 75) << "a reset puts only the mode back";
}

TEST_F(HandOver, ACopyPlacedInTheHomeSceneIsTheInstanceAndALaterCopyIsNot) {
    // The copy is placed before this test first calls Instance(), and the frame lets it wake and
    // claim the place.
    auto* placed = Engine::GameObject::Create("Campaign")->AddComponent<CampaignController>();
    StepFrames(1);
    ASSERT_EQ(CampaignController::Instance(), placed);
    placed->SetPlaymode(PlayMode::BucketOnly, 0);
    Engine::SceneManager::LoadSceneImmediate("Page");
    StepFrames(2);
    EXPECT_EQ(CampaignController::Instance(), placed) << "a root object is kept across loads";

    auto* later = Engine::GameObject::Create("Campaign again")->AddComponent<CampaignController>();
    StepFrames(1);
    EXPECT_EQ(CampaignController::Instance(), placed);
    // The later copy is still readable after its first frame and keeps a Mode of its own, so
    // BucketOnly is seen only through Instance().
    EXPECT_EQ(later->Mode, PlayMode::Normal);
    EXPECT_EQ(CampaignController::Instance()->Mode, PlayMode::BucketOnly);
}

// These values are class-wide and the hand-over test above writes Album_01 and pic3 into them, so
// in a shared run this holds only if they are put back between tests.
TEST_F(HandOver, TheStudioStateStartsEmptyOnEveryRun) {
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), GameStateHolder::NO_ALBUM);
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "");
    EXPECT_EQ(GameStateHolder::ScreenToShow(), GameStateHolder::MainSceeneScreen::main);
    EXPECT_EQ(GameStateHolder::GalleryAlbumIndex(), 0);
    EXPECT_EQ(GameStateHolder::GalleryPictureName(), "");
    EXPECT_FALSE(GameStateHolder::CurrentPictureFreecoloring());
    // The numbers behind these enumerators are pinned, so inserting one before them breaks the
    // test.
    EXPECT_EQ(static_cast<int>(GameStateHolder::MainSceeneScreen::gallery), 2);
    EXPECT_EQ(static_cast<int>(PlayMode::BucketOnly), 3);
}

}  // namespace
