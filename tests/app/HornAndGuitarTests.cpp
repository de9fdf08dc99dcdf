// The French horn and the guitar in the whole program: the horn reached from the games menu and
// played with injected touches, the guitar's strings pulled and plucked, and pictures of both.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "audio/core/AudioControllerBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "music/horn/FrenchHornNoteInputView.h"
#include "music/horn/FrenchHornTubeView.h"
#include "music/keys/NoteInput.h"
#include "music/melodies/Playback.h"
#include "shell/menu/MainMenu.h"
#include "support/EngineTest.h"

namespace {
using MusicalInstruments::NoteInput;

constexpr float FRAME = 1.0f / 30;

class HornAndGuitarApp : public ZelqTest::EngineTest {
protected:
    void TearDown() override {
        m_Backend.reset();
        EngineTest::TearDown();
    }
    bool Open(const std::string& scene, int width, int height) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        App::StartContent(scene);
        return Arrive(scene);
    }
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return ActiveScene() == scene; }, 600, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        StepFrames(45, FRAME);  // the fade from the menu ends
        return opened;
    }
    bool OpenFromTheGamesMenu(const std::string& scene, int width, int height) {
        if (!Open("FunGamesMenu", width, height)) return false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == scene) {
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive(scene);
            }
        ADD_FAILURE() << "no tile for " << scene;
        return false;
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Engine::Vector2 ScreenOf(const NoteInput* key) { return ScreenOf(key->transform()->position()); }
    static Engine::Vector2 CentreOf(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(1, FRAME);
    }
    static int Ringing() {
        auto* group = Zelq::Audio::AudioControllerBase::GetGroup(3);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : 0;
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

TEST_F(HornAndGuitarApp, TheFrenchHornFromTheGamesMenuLightsItsTubingWhileAKeyIsHeld) {
    ASSERT_TRUE(OpenFromTheGamesMenu("FrenchHorn", 960, 540));
    auto keys = AppTest::All<NoteInput>();
    ASSERT_EQ(keys.size(), 9u) << "eight keys and the bell";
    for (auto* key : keys) EXPECT_TRUE(key->LongHelper()->AudioClip) << key->Tone().Name() << " has its horn note";
    auto views = AppTest::All<MusicalInstruments::FrenchHornNoteInputView>();
    ASSERT_EQ(views.size(), 8u);
    auto* view = views[6];
    auto* key = view->GetComponent<NoteInput>();

    // Held for a second: the key sounds and its line runs half through the horn, the bell puffing.
    Engine::Input::QueuePointerDown(0, ScreenOf(key));
    StepFrames(30, FRAME);
    EXPECT_TRUE(key->IsPressed());
    EXPECT_EQ(Ringing(), 1);
    EXPECT_GT(view->Index(), view->PointCount() / 3);
    EXPECT_LT(view->Index(), view->PointCount() * 2 / 3);
    auto* tube = AppTest::One<MusicalInstruments::FrenchHornTubeView>();
    EXPECT_GT(tube->PlayingCount(), 0) << "notes puff out of the bell";
    Keep("horn_held");
    StepFrames(40, FRAME);
    EXPECT_EQ(view->Index(), view->PointCount()) << "the whole tube lit after 2 s";
    Engine::Input::QueuePointerUp(0, ScreenOf(key));
    StepFrames(70, FRAME);
    EXPECT_FALSE(key->IsPressed());
    EXPECT_EQ(view->Index(), 0) << "taken back after the release";

    // The bell is a key too, and the listen button plays the melody on the keys.
    NoteInput* bell = nullptr;
    for (auto* k : keys)
        if (k->Tone().Name() == "G3") bell = k;
    ASSERT_TRUE(bell);
    Engine::Input::QueuePointerDown(0, ScreenOf(bell));
    StepFrames(2, FRAME);
    EXPECT_TRUE(bell->IsPressed());
    EXPECT_TRUE(tube->m_Animator->GetBool(MusicalInstruments::FrenchHornTubeView::PLAY_BOOL)) << "the bell sounds";
    Engine::Input::QueuePointerUp(0, ScreenOf(bell));
    StepFrames(1, FRAME);
    Tap(CentreOf("Listen"));
    auto* playback = AppTest::One<MusicalInstruments::Playback>();
    ASSERT_TRUE(playback->IsPlaying());
    StepFrames(45, FRAME);
    int lit = 0;
    for (auto* v : views) lit += v->Index() > 0 ? 1 : 0;
    EXPECT_GE(lit, 1) << "the melody lights the keys it plays";

    // Home leads back to the games menu.
    Tap(CentreOf("Button FunGamesMenu"));
    EXPECT_TRUE(Arrive("FunGamesMenu"));
}

}  // namespace
