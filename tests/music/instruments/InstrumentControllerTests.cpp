// The instrument scene controller with its playback, lesson, bees and tap bursts, driven through
// whole flows on a stepped clock: playback and lesson taking turns, a lesson completed and
// celebrated, and the looks of the piano and xylophone keys.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "music/MusicTestKit.h"
#include "music/instruments/AdaptivePiano.h"
#include "music/instruments/Bee.h"
#include "music/instruments/Congratulation.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/instruments/PianoButtonInputView.h"
#include "music/instruments/TapParticleExecution.h"
#include "music/instruments/XylophoneButtonInputView.h"
#include "music/lesson/PianoMelodyTask.h"
#include "music/melodies/NoteSheetSelect.h"
#include "music/melodies/Playback.h"
#include "music/melodies/PlaybackButton.h"
#include "music/notes/NoteSheet.h"

namespace {
using namespace MusicalInstruments;
using MusicTest::RecordingView;

// A hundredth of a second, fine enough to tell apart bees that start 0.1 s apart; the checks on
// their times allow one frame plus rounding.
constexpr float FRAME = 0.01f;

// Puts each step in octave 4, where the fixture's three keys lie, so C, D and E mean keys[0],
// keys[1] and keys[2].
std::shared_ptr<NoteSheet> Sheet(std::vector<std::pair<Note, float>> steps) {
    auto sheet = std::make_shared<NoteSheet>();
    sheet->m_Speed = 2;
    for (auto [note, type] : steps) sheet->m_Notes.push_back({Tone(note, 4), type});
    return sheet;
}

// Declares the parameters with a single state and no transitions, as the tests read the parameters
// and not the motion. FlyUp has no bool of its own, so in that state all three bools are expected
// to be false.
std::shared_ptr<Engine::AnimatorController> BeeGraph() {
    auto graph = std::make_shared<Engine::AnimatorController>("Bee");
    for (const char* b : {"Idle", "Active", "Dance"})
        graph->AddParameter({.name = b, .type = Engine::AnimatorParameterType::Bool});
    for (const char* t : {"ActiveTr", "DanceTr"})
        graph->AddParameter({.name = t, .type = Engine::AnimatorParameterType::Trigger});
    graph->AddParameter({.name = "DanceOffset", .type = Engine::AnimatorParameterType::Float});
    graph->AddState({.name = "Idle"});
    return graph;
}

// The controller and its helpers sit on one host object, with three note keys for playing and five
// separate bee keys for the celebration. Tests drive the controller and look at the effects: key
// flags, lit keys, bee parameters and sounds. StartPlayback() both starts and stops: called while
// a playback runs, it ends it, which several tests use.
class InstrumentScene : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        AddSound(Congratulation::CHIMES, 0.5f);
        AddSound(MusicalInstrumentController::FINAL_JINGLE, 0.5f);
        AddSound(MusicalInstrumentController::TASK_COMPLETE_VOICE, 0.5f, true);
        // The keys' recording views write what happens to them into `log`, which lets a test
        // compare the order of two events and not just their outcome.
        keys = MakeKeys(3, &log);
        auto* host = Engine::GameObject::Create("Controller");
        // Kept inactive until the last reference is set, so the controller's start-up finds its
        // keys, helpers and melody in place. The one frame at the end of SetUp() then runs before
        // any test acts.
        host->SetActive(false);
        controller = host->AddComponent<MusicalInstrumentController>();
        controller->m_NoteInputs = Refs(keys);
        controller->m_Playback = playback = host->AddComponent<Playback>();
        // The piano lesson lights the awaited key and locks others; with the base MelodyTask
        // neither is seen, as a later test shows by swapping it in.
        controller->m_MelodyTask = task = host->AddComponent<PianoMelodyTask>();
        controller->m_NoteSheetSelect = select = host->AddComponent<NoteSheetSelect>();
        auto* button = host->AddComponent<PlaybackButton>();
        button->m_Image = Engine::GameObject::CreateUI("Listen")->AddComponent<Engine::UI::Image>();
        button->m_IsPlayingSprite = Picture();
        button->m_IsNotPlayingSprite = Picture();
        controller->m_PlaybackButton = button;
        controller->m_Congratulation = congratulation = host->AddComponent<Congratulation>();
        // Their order in this list is the order in which the bees take off.
        for (int i = 0; i < 5; ++i) congratulation->m_PianoButtonInputView.push_back(MakeBeeView(static_cast<float>(i)));
        controller->m_TapParticleExecution = taps = host->AddComponent<TapParticleExecution>();
        Engine::Resources::RegisterTemplate("Test/Tap", [](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("Tap", parent);
            go->AddComponent<Engine::ParticleSystem>()->main.startLifetime = 1;
            return go;
        });
        taps->m_Particle = Engine::Resources::Instantiate("Test/Tap")->GetComponent<Engine::ParticleSystem>();
        taps->m_Camera = Engine::Camera::main();
        controller->m_OnTaskCongratulationComplete.AddListener([this] { ++celebrated; });
        // Three notes: PlayTheLesson() counts on that number.
        controller->m_NoteSheet = Sheet({{Note::C, 4}, {Note::D, 4}, {Note::E, 2}});
        host->SetActive(true);
        StepFrames(1, FRAME);
    }
    static std::shared_ptr<Engine::Sprite> Picture() {
        auto texture = Engine::Texture2D::Create(4, 4, {255, 255, 255, 255});
        return Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    }
    PianoButtonInputView* MakeBeeView(float x) {
        auto* key = Engine::GameObject::Create("Bee key");
        key->transform()->SetPosition({x, 10, 0});
        auto* view = key->AddComponent<PianoButtonInputView>();
        auto* sprite = Engine::GameObject::Create("Sprite", key->transform())->AddComponent<Engine::SpriteRenderer>();
        sprite->color = {0.9f, 0.8f, 0.7f, 1};
        view->m_SpriteRenderer = sprite;
        view->m_AdditionalPosition = {0, -0.2f, 0};
        // Subtracted from the sprite's colour while pressed: red goes from 0.9 to 0.9 - 0.2 = 0.7.
        // Alpha is 0 here so that the key stays opaque.
        view->m_AdditionalColor = {0.2f, 0.2f, 0.2f, 0};
        auto* beeObject = Engine::GameObject::Create("Bee", key->transform());
        auto* bee = beeObject->AddComponent<Bee>();
        bee->m_Animator = beeObject->AddComponent<Engine::Animator>();
        bee->m_Animator->SetController(BeeGraph());
        bee->m_ParticleSystem = beeObject->AddComponent<Engine::ParticleSystem>();
        view->m_Bee = bee;
        return view;
    }
    static Engine::Animator* AnimatorOf(const Engine::Ref<PianoButtonInputView>& view) { return view->m_Bee->m_Animator.Get(); }
    bool BeesIdle() const {
        for (const auto& view : congratulation->m_PianoButtonInputView)
            if (!AnimatorOf(view)->GetBool("Idle")) return false;
        return true;
    }
    // True when both flags are off on each key. A false result means that at least one key has one
    // of them on, not that the keys are free.
    bool KeysLocked() const {
        for (auto* key : keys)
            if (key->PlayerInputAvailable || key->Interactable) return false;
        return true;
    }
    // The first lit key in note order, or nullptr when none is; with two lit, the later one would
    // go unnoticed.
    NoteInput* Lit() const {
        for (auto* key : keys)
            if (key->GetComponent<RecordingView>()->highlighted) return key;
        return nullptr;
    }
    // Press and release go into separate frames so that the key sees one after the other; a tap
    // therefore takes two frames, 0.02 s. The key must not be null, as its place on the screen is
    // looked up.
    void Tap(NoteInput* key) {
        Engine::Input::QueuePointerDown(0, ScreenOf(key));
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerUp(0, ScreenOf(key));
        StepFrames(1, FRAME);
    }
    // Plays the lesson through: each awaited key as soon as it is offered.
    void PlayTheLesson() {
        // Waiting for TaskTone comes first because Lit() gives nullptr while no key is offered. A
        // failed ASSERT_TRUE leaves this helper, not the test that called it, so the caller's own
        // checks still run.
        for (int note = 0; note < 3; ++note) {
            ASSERT_TRUE(StepUntil([&] { return task->TaskTone.has_value(); }, 200, FRAME));
            Tap(Lit());
        }
    }
    static bool Playing(const char* sound) { return Zelq::Audio::AudioControllerBase::IsSoundPlaying(sound); }

    std::vector<std::string> log;
    std::vector<NoteInput*> keys;
    MusicalInstrumentController* controller = nullptr;
    Playback* playback = nullptr;
    PianoMelodyTask* task = nullptr;
    NoteSheetSelect* select = nullptr;
    Congratulation* congratulation = nullptr;
    TapParticleExecution* taps = nullptr;
    int celebrated = 0;
};

TEST_F(InstrumentScene, APlaybackLocksTheKeysCelebratesAndEndsInALesson) {
    controller->StartPlayback();
    EXPECT_TRUE(playback->IsPlaying());
    EXPECT_TRUE(KeysLocked());
    EXPECT_EQ(controller->m_PlaybackButton->m_Image->sprite(), controller->m_PlaybackButton->m_IsPlayingSprite);
    EXPECT_TRUE(Playing(Congratulation::CHIMES));

    // The bees take off one after another, 0.1 s apart, and all dance once the last is up.
    const float start = Engine::Time::time();
    // -1 marks a bee not yet seen in the air. The first sighting is kept, and a bee that never
    // starts fails the comparison below with its -1.
    std::vector<float> takeOff(5, -1);
    float danceFrom = -1;
    // 80 frames are 0.8 s, enough for five take-offs at 0 to 0.4 s and for the dance at 0.5 s, one
    // more interval after the last bee.
    for (int frame = 0; frame < 80; ++frame) {
        StepFrames(1, FRAME);
        for (size_t i = 0; i < 5; ++i)
            if (takeOff[i] < 0 && congratulation->m_PianoButtonInputView[i]->m_Bee->m_ParticleSystem->isPlaying())
                takeOff[i] = Engine::Time::time() - start;
        if (danceFrom < 0 && AnimatorOf(congratulation->m_PianoButtonInputView[4])->GetBool("Dance"))
            danceFrom = Engine::Time::time() - start;
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(takeOff[i], 0.1f * static_cast<float>(i), FRAME + 1e-4) << "bee " << i;
    EXPECT_NEAR(danceFrom, 0.5f, FRAME + 1e-4);

    ASSERT_TRUE(StepUntil([&] { return !playback->IsPlaying(); }, 500, FRAME));
    EXPECT_TRUE(BeesIdle());
    EXPECT_EQ(controller->m_PlaybackButton->m_Image->sprite(), controller->m_PlaybackButton->m_IsNotPlayingSprite);
    EXPECT_TRUE(task->IsTask());
    EXPECT_EQ(Lit(), keys[0]) << "the lesson starts from the first note";
}

TEST_F(InstrumentScene, StartingThePlaybackAgainStopsItAndReleasesTheHeldKey) {
    controller->StartPlayback();
    StepFrames(70, FRAME);  // the second key is held
    ASSERT_TRUE(keys[1]->IsPressed());
    controller->StartPlayback();
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_TRUE(BeesIdle());
    EXPECT_FALSE(keys[1]->IsPressed());
    EXPECT_TRUE(keys[1]->PlayerInputAvailable);
    EXPECT_TRUE(task->IsTask());
    EXPECT_EQ(Lit(), keys[0]);
    // The lesson started before the held key was let go.
    const auto offered = std::find(log.begin(), log.end(), "C4 highlight on");
    // find() gives log.end() for a missing entry, so a highlight that never came can't pass the
    // comparison below.
    const auto released = std::find(log.begin(), log.end(), "D4 cancel code");
    EXPECT_LT(offered, released);
}

TEST_F(InstrumentScene, APlaybackDuringALessonStopsTheLessonFirst) {
    controller->StartTask();
    ASSERT_EQ(Lit(), keys[0]);
    controller->StartPlayback();
    EXPECT_EQ(Lit(), nullptr) << "the lesson's light went out";
    EXPECT_FALSE(task->IsTask());
    EXPECT_TRUE(KeysLocked()) << "then the playback locked the keys";
    Tap(keys[2]);
    EXPECT_FALSE(keys[2]->IsPressed()) << "no touch plays during a playback";
}

TEST_F(InstrumentScene, TapBurstsFollowTheChildsPressesOnlyAndTheirPoolDoesNotGrow) {
    // Counts the particle systems now playing in the scene, leaving out those on a bee, which puff
    // during the celebration and would be mistaken for taps.
    auto bursts = [] {
        int n = 0;
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* p : root->GetComponentsInChildren<Engine::ParticleSystem>())
                n += p->GetComponent<Bee>() == nullptr && p->isPlaying() ? 1 : 0;
        return n;
    };
    controller->StartPlayback();
    StepFrames(60, FRAME);
    EXPECT_EQ(bursts(), 0) << "none for the playback's notes";
    controller->StartPlayback();  // stops; a lesson starts with every key but the first locked
    // The lesson is stopped so that taps on all three keys, taken in turn, count as presses.
    task->StopTask();
    // Ten taps of two frames take 0.2 s, well within a burst's lifetime of 1 s, so the first is
    // still playing when the eleventh tap comes.
    for (int i = 0; i < 10; ++i) Tap(keys[static_cast<size_t>(i % 3)]);
    EXPECT_EQ(bursts(), 10);
    Tap(keys[0]);
    EXPECT_EQ(bursts(), 10) << "all ten still playing: the eleventh tap shows none";
}

TEST_F(InstrumentScene, ACompletedLessonIsPraisedPlayedBackAndFollowedByTheJingle) {
    controller->StartTask();
    PlayTheLesson();
    EXPECT_TRUE(controller->IsTaskComplete());
    EXPECT_TRUE(Playing(MusicalInstrumentController::TASK_COMPLETE_VOICE));
    EXPECT_FALSE(playback->IsPlaying());
    // 0.9 s and then 1.05 s: the two checks close in on the one-second wait from both sides.
    StepFrames(90, FRAME);
    EXPECT_FALSE(playback->IsPlaying());
    StepFrames(15, FRAME);
    EXPECT_TRUE(playback->IsPlaying()) << "one second after the praise the melody plays";
    EXPECT_TRUE(KeysLocked());

    // Stopped early, the celebration still ends with the jingle and the scene event.
    StepFrames(30, FRAME);
    // This call ends the playback as in the other tests, but here a completed lesson is being
    // celebrated, so the jingle follows and not a lesson at once.
    controller->StartPlayback();
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_TRUE(Playing(MusicalInstrumentController::FINAL_JINGLE));
    // Still zero while the jingle sounds. Once the event has come, the completed flag is cleared
    // and the next lesson is already running.
    EXPECT_EQ(celebrated, 0);
    ASSERT_TRUE(StepUntil([&] { return celebrated > 0; }, 200, FRAME));
    EXPECT_EQ(celebrated, 1);
    EXPECT_FALSE(controller->IsTaskComplete());
    EXPECT_TRUE(task->IsTask());
    EXPECT_EQ(Lit(), keys[0]) << "a new lesson of the same melody";
    EXPECT_TRUE(keys[1]->PlayerInputAvailable);
}

TEST_F(InstrumentScene, AMelodyChosenElsewhereBecomesCurrentWithoutARestart) {
    controller->StartTask();
    auto chosen = Sheet({{Note::E, 4}});
    // Selecting reaches the controller without a call to it. The running lesson keeps the melody
    // it started with; the new one, whose first note is E, is used at the next StartTask().
    select->SetNoteSheet(chosen);
    EXPECT_EQ(controller->m_NoteSheet, chosen);
    EXPECT_EQ(Lit(), keys[0]) << "the running lesson goes on";
    controller->StartTask();
    EXPECT_EQ(Lit(), keys[2]);
}

TEST_F(InstrumentScene, WithTheBaseLessonThePlaybackLeavesTheKeysFree) {
    auto* base = controller->gameObject()->AddComponent<MelodyTask>();
    // The lesson is swapped while the host is inactive, so the controller becomes active again
    // with the new one in place, as in SetUp().
    controller->gameObject()->SetActive(false);
    controller->m_MelodyTask = base;
    controller->gameObject()->SetActive(true);
    controller->StartPlayback();
    ASSERT_TRUE(StepUntil([&] { return !playback->IsPlaying(); }, 500, FRAME));
    EXPECT_TRUE(base->IsTask());
    EXPECT_EQ(Lit(), nullptr);
    for (auto* key : keys) EXPECT_TRUE(key->Interactable && key->PlayerInputAvailable);
}

// ---- Key looks ----

TEST_F(InstrumentScene, APianoKeySinksAndDarkensAndItsBeeLightsForTheLesson) {
    PianoButtonInputView* view = congratulation->m_PianoButtonInputView[0].Get();
    auto* sprite = view->m_SpriteRenderer.Get();
    const Engine::Vector3 home = sprite->transform()->position();
    view->OnPress(true);
    StepFrames(30, FRAME);
    EXPECT_NEAR(sprite->transform()->position().y, home.y - 0.2f, 1e-4);
    EXPECT_NEAR(sprite->color.r, 0.7f, 1e-4);
    EXPECT_NEAR(sprite->color.a, 1.0f, 1e-4);
    view->OnCancel(true);
    StepFrames(30, FRAME);
    EXPECT_NEAR(sprite->transform()->position().y, home.y, 1e-4);
    EXPECT_NEAR(sprite->color.r, 0.9f, 1e-4);

    view->SetHighlight(true);
    EXPECT_TRUE(AnimatorOf(view)->GetBool("Active"));
    view->SetHighlight(false);
    EXPECT_TRUE(AnimatorOf(view)->GetBool("Idle"));
    EXPECT_FALSE(AnimatorOf(view)->GetBool("Active"));
}

TEST_F(InstrumentScene, AXylophoneBarShrinksDarkensAndShowsItsHighlights) {
    auto* bar = Engine::GameObject::Create("Bar");
    auto* view = bar->AddComponent<XylophoneButtonInputView>();
    view->m_SpriteRenderer = bar->AddComponent<Engine::SpriteRenderer>();
    view->m_SpriteRenderer->color = {1, 0.5f, 0.5f, 1};
    // Green goes from 0.5 to 0.5 - 0.3 = 0.2 while pressed and must come back to 0.5. The shrink
    // to 0.8 is the view's own default, since no scale is set here.
    view->m_AdditionalColor = {0.3f, 0.3f, 0.3f, 0};
    auto* glow = Engine::GameObject::Create("Glow", bar->transform())->AddComponent<Engine::SpriteRenderer>();
    glow->gameObject()->SetActive(false);
    view->m_Highlights = {glow};
    StepFrames(1, FRAME);
    view->OnPress(true);
    StepFrames(30, FRAME);
    EXPECT_NEAR(bar->transform()->localScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(view->m_SpriteRenderer->color.g, 0.2f, 1e-4);
    view->OnCancel(true);
    StepFrames(30, FRAME);
    EXPECT_NEAR(bar->transform()->localScale().y, 1.0f, 1e-4);
    EXPECT_NEAR(view->m_SpriteRenderer->color.g, 0.5f, 1e-4);
    view->SetHighlight(true);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    view->SetHighlight(false);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
}

TEST_F(InstrumentScene, ABeeSetsExactlyItsStatesParametersAndActions) {
    Bee* bee = congratulation->m_PianoButtonInputView[0]->m_Bee.Get();
    Engine::Animator* a = bee->m_Animator.Get();
    struct Case {
        Bee::State state;
        bool idle, active, dance;
    };
    // One bee goes through all five states, so a parameter left on by the state before would show.
    // FlyUp comes before None, and the check after the loop also shows that None doesn't cut its
    // puffs off.
    for (const Case c : {Case{Bee::State::Idle, true, false, false}, Case{Bee::State::Active, false, true, false},
                         Case{Bee::State::Dance, false, false, true}, Case{Bee::State::FlyUp, false, false, false},
                         Case{Bee::State::None, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        bee->SetState(c.state);
        EXPECT_EQ(a->GetBool("Idle"), c.idle);
        EXPECT_EQ(a->GetBool("Active"), c.active);
        EXPECT_EQ(a->GetBool("Dance"), c.dance);
    }
    EXPECT_TRUE(bee->m_ParticleSystem->isPlaying()) << "flying up puffs";
    const float offset = a->GetFloat("DanceOffset");
    EXPECT_GE(offset, 0.0f);
    EXPECT_LE(offset, 1.0f);
}

// ---- Fitting the screen ----

TEST_F(InstrumentScene, TheAdaptivePianoSpreadsItsPartsOnSquarerScreens) {
    struct Case {
        int width, height;
        float k;
    };
    // k is 7/3 minus the screen's width over its height: 1920 / 1080 = 1.7778 gives 0.5556, and
    // 1024 / 768 = 1.3333 gives 1. It isn't clamped at zero, so at 3440 x 1080 it is 2.3333 -
    // 3.1852 = -0.8519 and the parts move the other way.
    for (const Case c : {Case{1920, 1080, 0.5556f}, Case{1024, 768, 1.0f}, Case{2520, 1080, 0.0f}, Case{3440, 1080, -0.8519f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        auto* root = Engine::GameObject::Create("Piano");
        root->SetActive(false);
        auto* top = Engine::GameObject::Create("Top", root->transform());
        auto* down = Engine::GameObject::Create("Down", root->transform());
        top->transform()->SetPosition({0, 2, 0});
        down->transform()->SetPosition({0, -2, 0});
        auto* piano = root->AddComponent<AdaptivePiano>();
        piano->m_MaxShift = 3;
        piano->m_Top = top->transform();
        piano->m_Down = down->transform();
        // The screen size and the fields must be set before this, since the shift is expected
        // right after activation, with no frame stepped. At k = 0.5556 the top goes from 2 to 2 +
        // 3 * 0.5556 = 3.667 and the lower part from -2 to -3.667.
        root->SetActive(true);
        EXPECT_NEAR(top->transform()->position().y, 2 + 3 * c.k, 1e-3);
        EXPECT_NEAR(down->transform()->position().y, -2 - 3 * c.k, 1e-3);
        Engine::Destroy(root);
    }
}

}  // namespace
