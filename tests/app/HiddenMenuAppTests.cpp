// The hidden developer menu in the running program: six taps on the home's corner and the code of
// the shipped settings open it with every extension the program registers; "Close" goes home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/StartupOrder.h"
#include "engagement/ads/HiddenMenuAdsExtension.h"
#include "engagement/hiddenmenu/HiddenInformation.h"
#include "engagement/hiddenmenu/TestHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "support/ProgramTest.h"

namespace {
// Walks from the home through the access gate into the developer menu and back, checking at each
// stop what the active scene holds. SetUp leaves the home loaded and ready for taps, and the label
// lookups search whichever scene is active when they are called. The order matters: the gate must
// accept the code before the menu's labels are read, and the overlay must be switched on before
// the menu closes, since its figures are read on the home afterwards.
constexpr int W = 960, H = 540;

class HiddenMenuInTheProgram : public ZelqTest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        OpenWindow(W, H);
        App::StartContent("MainMenu");
        // A fatal failure in SetUp makes the framework skip the test body, so no taps are sent to
        // a home that never opened.
        ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }));
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(40);
    }
    // Press and release are both queued before any frame is stepped; three frames then run before
    // the next tap.
    void Tap(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(3);
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* t : root->GetComponentsInChildren<Engine::UI::Text>()) out.push_back(t->text());
        return out;
    }
    // Compares the whole text of the first label found under each button. The first match wins,
    // and the result is null when there is none.
    static Engine::UI::Button* ButtonLabeled(const std::string& label) {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* b : root->GetComponentsInChildren<Engine::UI::Button>())
                if (auto* t = b->gameObject()->GetComponentInChildren<Engine::UI::Text>(); t && t->text() == label) return b;
        return nullptr;
    }
    void Keep(const std::string& name) {
        // Without the variable the window's pixels are not even read.
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::string(dir) + "/" + name + ".png", m_Backend->ReadPixels());
    }
};

TEST_F(HiddenMenuInTheProgram, SixTapsAndTheCodeOfTheSettingsOpenTheMenuWithEveryExtension) {
    // The corner's centre, 60 units from the left and top of the 1920×1080 home (origin lower left).
    const Engine::Vector2 corner{60.0f * W / 1920, H - 60.0f * H / 1080};
    for (int i = 0; i < 6; ++i) Tap(corner);
    // No further waiting: the scene must have changed within the three frames of the sixth tap.
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), Zelq::HiddenInformation::SCENE_NAME);
    Keep("hidden_menu_gate");

    // Searched below the gate object, so an input field elsewhere in the scene cannot be picked
    // up.
    auto* pin = Engine::GameObject::Find("AccessGate")->GetComponentInChildren<Engine::UI::InputField>();
    ASSERT_NE(pin, nullptr);
    // Read from the settings rather than written here, so a different code needs no change to the
    // test as long as it has four characters.
    const std::string code = Zelq::ZelqSettings::settings().hidden_menu_code;
    ASSERT_EQ(code.size(), 4u) << "the shipped settings hold the code";
    pin->SetText(code);
    ASSERT_NE(ButtonLabeled("Enter"), nullptr);
    // Invokes the handler directly, so this does not test whether a pointer can reach the button.
    ButtonLabeled("Enter")->onClick.Invoke();
    StepFrames(8);
    ASSERT_TRUE(Zelq::HiddenInformation::isOpened());
    Keep("hidden_menu");

    // A snapshot of the open menu. Only the presence of each label is checked, so extra entries or
    // another order do not fail.
    const auto labels = Labels();
    for (const char* label : {"Rate app", "Test Helper", "Clear data", "Close", "Debug Zelq", "Enable Music", "Test Push",
                              "Debug Ads", "- - - ADS - - -", "Interstitial", "Rewarded", "Banner", "ValidateAd"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    ASSERT_NE(Zelq::ADS::HiddenMenuAdsExtension::instance(), nullptr) << "the ads page is open";

    // The test overlay, switched on here, stays over the home after the menu closes.
    Engine::UI::Toggle* overlay = nullptr;
    // ButtonLabeled finds only buttons, so toggles need their own search; if two carried this
    // label, the last would be used.
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* t : root->GetComponentsInChildren<Engine::UI::Toggle>())
            if (auto* label = t->gameObject()->GetComponentInChildren<Engine::UI::Text>();
                label && label->text() == "Test Helper")
                overlay = t;
    ASSERT_NE(overlay, nullptr);
    overlay->SetIsOn(true);
    ButtonLabeled("Close")->onClick.Invoke();
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 300));
    EXPECT_EQ(Zelq::ADS::HiddenMenuAdsExtension::instance(), nullptr) << "closed with the menu";
    // The count below must be exactly 1, so any other error logged while the overlay counts would
    // fail the test.
    Engine::Log::Error("a caught error for the overlay");
    StepFrames(70);  // the figures are taken once a second
    ASSERT_NE(Zelq::TestHelper::Current(), nullptr);
    EXPECT_EQ(Zelq::TestHelper::Current()->errorsCount, 1);
    // The text holds the scene from the latest refresh, so the frames stepped above must include
    // one after the return home.
    EXPECT_NE(Zelq::TestHelper::Current()->totalSystemInfo.find("Scene: <b>MainMenu</b>"), std::string::npos);
    Keep("test_helper");
}

}  // namespace
