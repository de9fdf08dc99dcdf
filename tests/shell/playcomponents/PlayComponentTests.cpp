/*
 * Drives three small components through frames, queued pointer input and a real save file, and
 * checks what they leave behind. SaveLevelOpen loads Save.json as soon as it is added, so the
 * tests prepare the file first and then create the component. Its raw text is compared afterwards,
 * which fixes the format as well as the content. The idle detector and the map scroller need no
 * file and depend on stepped frames alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "shell/playcomponents/MouseEvents.h"
#include "shell/playcomponents/PlayComponents.h"
#include "shell/playcomponents/SaveLevelOpen.h"
#include "shell/playcomponents/TouchActivity.h"
#include "support/EngineTest.h"

namespace {
class PlayComponents : public ZelqTest::EngineTest {
protected:
    std::filesystem::path SaveFile() const { return Engine::Application::persistentDataPath() / "Save.json"; }
    // Reads the file as plain text, past the component's own parser. A missing file gives an empty
    // string.
    std::string ReadSave() const {
        std::ifstream in(SaveFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // component created next reads it.
    void WriteSave(const std::string& text) const { std::ofstream(SaveFile()) << text; }
    static SaveLevelOpen* MakeSave() { return Engine::GameObject::Create("Save")->AddComponent<SaveLevelOpen>(); }
};
}  // namespace

TEST_F(PlayComponents, TheSaveFileRoundTripsCompactly) {
    auto* save = MakeSave();
    EXPECT_EQ(SaveLevelOpen::Instance(), save);
    EXPECT_EQ(save->filePath, SaveFile());
    // No file exists yet, and clearing must not create one. Once a file exists, as at the end of
    // this test, clearing rewrites it with an empty list.
    save->ClearData();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "clearing does nothing without a file";
    // The second name is not ASCII. It must appear in the file as the characters themselves, not
    // as escape sequences, and come back unchanged.
    save->saveData.lockerNames = {"Maze", "Лес"};
    save->SaveField();
    EXPECT_EQ(ReadSave(), R"({"lockerNames":["Maze","Лес"]})");

    // A second component takes over Instance() and fills its list from the file, with no explicit
    // load call.
    auto* again = MakeSave();
    EXPECT_EQ(SaveLevelOpen::Instance(), again);
    EXPECT_EQ(again->saveData.lockerNames, (std::vector<std::string>{"Maze", "Лес"}));
    again->ClearData();
    EXPECT_EQ(ReadSave(), R"({"lockerNames":[]})");
}

TEST_F(PlayComponents, ADamagedSaveFileIsLoggedAndChangesNothing) {
    // The four texts fail at different depths: cut off in mid-string, an array as the root, a
    // number inside the list, and a string in place of the list.
    for (const char* damaged : {"{\"lockerNames\":[\"Ma", "[1,2]", "{\"lockerNames\":[1]}", "{\"lockerNames\":\"Maze\"}"}) {
        WriteSave(damaged);
        // Without this, the message from the previous pass would satisfy the log check.
        Logs().Clear();
        auto* save = MakeSave();
        EXPECT_TRUE(save->saveData.lockerNames.empty()) << damaged;
        EXPECT_TRUE(Logs().Contains("is damaged")) << damaged;
        // The name exists in memory alone, so it shows that a failed load leaves the list as it
        // was and does not empty it first.
        save->saveData.lockerNames = {"Kept"};
        save->LoadField();
        EXPECT_EQ(save->saveData.lockerNames, std::vector<std::string>{"Kept"}) << damaged;
        save->SaveField();
        EXPECT_EQ(ReadSave(), R"({"lockerNames":["Kept"]})") << "a save replaces the damaged file";
    }
}

TEST_F(PlayComponents, TheIdleDetectorRaisesEveryFiveSecondsOrOnceUntilTheNextTouch) {
    auto* go = Engine::GameObject::Create("Idle");
    auto* idle = go->AddComponent<TouchActivity>();
    auto* once = go->AddComponent<TouchActivity>();
    once->m_DisableRegistryOnNonActivity = true;
    int idleEvents = 0, onceEvents = 0, activity = 0;
    idle->m_OnNonActivity.AddListener([&] { ++idleEvents; });
    once->m_OnNonActivity.AddListener([&] { ++onceEvents; });
    idle->m_OnActivity.AddListener([&] { ++activity; });
    // The repeating detector fires at 5 s and 10 s, giving 2. The other one fires at 5 s and then
    // stays quiet until it is touched.
    StepFrames(21, 0.5f);  // 10.5 s
    EXPECT_EQ(idleEvents, 2);
    EXPECT_EQ(onceEvents, 1);

    Engine::Input::QueuePointerDown(0, {10, 10});
    StepFrames(1, 0.5f);
    StepFrames(3, 0.5f);  // held
    Engine::Input::QueuePointerUp(0, {10, 10});
    StepFrames(1, 0.5f);
    // One frame for the press, three held and one for the release make 5.
    EXPECT_EQ(activity, 5) << "every frame of a press counts";
    EXPECT_FLOAT_EQ(idle->m_Time, 0.5f) << "the timer restarts after the release frame";
    // Nine frames add 4.5 s to the 0.5 s already counted, which just reaches the 5 s limit.
    StepFrames(9, 0.5f);
    EXPECT_EQ(onceEvents, 2) << "a touch wakes the detector again";
}

// The scroller sets y to 1600 on its first frame and leaves x alone, which is why the map starts
// at x = 40.
TEST_F(PlayComponents, TheMapStartsScrolledDown) {
    auto* go = Engine::GameObject::CreateUI("Map");
    go->rectTransform()->SetAnchoredPosition({40, 0});
    go->AddComponent<MapAutoScroller>();
    StepFrames(1);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{40, 1600}));
}
