// The toy phone and the sounds-of-the-world boards in the real program with its real sounds,
// played with injected touches at 16:9 and 4:3: the phone from the games menu through a call, an
// animal call and a number, and each board from the start-scene option with every picture tapped.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "music/phone/KeyboardPanel.h"
#include "music/phone/PhoneButtons.h"
#include "music/phone/PhoneModes.h"
#include "music/soundsofworld/SOW.h"
#include "shell/menu/MainMenu.h"
#include "app/GameProgram.h"
#include "support/EngineTest.h"

namespace {

constexpr float FRAME = 1.0f / 20;  // seconds

const std::pair<int, int> SIZES[] = {{1920, 1080}, {1024, 768}};

class PhoneAndBoardsApp : public AppTest::GameProgram {
protected:
    PhoneAndBoardsApp() : GameProgram(FRAME, 1.5f) {}  // the cover fades away and stops taking taps
    // A touch on the middle of a named interface object.
    void Tap(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        ASSERT_TRUE(go && go->activeInHierarchy()) << name;
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        const Engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        Engine::Input::QueuePointerDown(0, at);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(2, FRAME);
    }
    void Again() {
        TearDown();
        SetUp();
    }
};

TEST_F(PhoneAndBoardsApp, ThePhoneFromTheGamesMenuDialsCallsAnAnimalAndSaysANumber) {
    for (auto [w, h] : SIZES) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        ASSERT_TRUE(Open("FunGamesMenu", w, h));
        bool found = false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == "Phone") {
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                found = true;
            }
        ASSERT_TRUE(found) << "the games menu has the phone";
        ASSERT_TRUE(Arrive("Phone"));
        auto* dial = AppTest::One<PhoneGames::Call>();
        auto* animals = AppTest::One<PhoneGames::EnimalCall>();
        auto* numbers = AppTest::One<PhoneGames::LearnNumber>();
        ASSERT_TRUE(dial && animals && numbers);

        // A number dialled and called: the beeps ring, then an answer or the busy line, then idle.
        for (const char* key : {"Key 1", "Key 2", "Key 3"}) Tap(key);
        EXPECT_EQ(dial->Number(), "123");
        Tap("Call");
        EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("phone beeps"));
        Wait(1.0f);
        Keep("phone_calling_" + size);
        EXPECT_TRUE(StepUntil([&] { return dial->IsCanceled(); }, 300, FRAME)) << "the call ends";
        EXPECT_TRUE(StepUntil([&] { return dial->m_CanClick && dial->Number().empty(); }, 100, FRAME)) << "back to idle";

        // The animals' keyboard: the cow rings, then comes on and dances, and stays in colour.
        Tap("Mode 1");
        EXPECT_EQ(AppTest::One<PhoneGames::KeyboardPanel>()->CurrentIndex(), 1);
        EXPECT_EQ(Engine::GameObject::Find("Key 1"), nullptr) << "the dial keys are hidden";
        Tap("Animal cow");
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("Phonecow"), PhoneGames::EnimalCall::UN_LOCKED_ENIMAL);
        EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("phone ring"));
        ASSERT_TRUE(StepUntil([&] { return animals->CurrentAnimal() != nullptr; }, 200, FRAME)) << "the cow comes on";
        auto* cow = Engine::GameObject::Find("Animal cow")->GetComponent<PhoneGames::PhoneButtonAnimals>()->Content();
        EXPECT_TRUE(cow->activeInHierarchy());
        EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("world cow"));
        Wait(0.6f);
        Keep("phone_animal_" + size);
        EXPECT_TRUE(StepUntil([&] { return !cow->activeInHierarchy(); }, 200, FRAME)) << "the cow has danced";

        // The numbers' keyboard: a number is said and shown for a second.
        Tap("Mode 2");
        Tap("Number 7");
        EXPECT_NE(Engine::GameObject::Find("Shown digit"), nullptr) << "the digit shows";
        Keep("phone_number_" + size);
        Wait(1.2f);
        EXPECT_EQ(Engine::GameObject::Find("Shown digit"), nullptr) << "for a second";
        Again();
    }
}

TEST_F(PhoneAndBoardsApp, EachSoundsOfTheWorldBoardOpensByNameAndEveryPictureSounds) {
    // Two boards at each shape (every board is shot at both by the scene shots).
    const std::pair<const char*, std::pair<int, int>> boards[] = {
        {"SOWInstruments", SIZES[0]}, {"SOWTransports", SIZES[1]}, {"SOWEnimals", SIZES[0]}, {"SOWPets", SIZES[1]}};
    for (auto [board, shape] : boards) {
        const auto [w, h] = shape;
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(std::string(board) + " " + size);
        ASSERT_TRUE(Open(board, w, h));
        auto pictures = AppTest::All<SoundsOfWorldGame::ButtonSoundsOfWorld>();
        EXPECT_EQ(pictures.size(), 8u);
        for (auto* picture : pictures) {
            const std::string sound = picture->m_SoundName;
            EXPECT_NE(Zelq::Audio::AudioControllerBase::GetSound(sound), nullptr) << sound << " has a clip";
            Tap(picture->gameObject()->name());
            EXPECT_TRUE(picture->Sound().IsPlaying()) << sound;
            EXPECT_TRUE(picture->m_Animator->GetBool(SoundsOfWorldGame::ButtonSoundsOfWorld::ACTIVATE)) << sound;
        }
        Keep(std::string("sow_") + board + "_" + size);
        // Every sound ends by itself and lets its picture rest.
        EXPECT_TRUE(StepUntil(
            [&] {
                for (auto* p : pictures)
                    if (p->m_Animator->GetBool(SoundsOfWorldGame::ButtonSoundsOfWorld::ACTIVATE)) return false;
                return true;
            },
            200, FRAME));
        Again();
    }
}

}  // namespace
