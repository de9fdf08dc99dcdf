// The games' audio facade, the click sound and the settings toggles.
#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "audio/game/AudioToggle.h"
#include "audio/game/ButtonClickSound.h"
#include "audio/support/AudioTest.h"
#include "engine/platform/NativeVibrationStandIn.h"
#include "audio/vibration/Vibration.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

using namespace Zelq;
using Zelq::Audio::AudioToggle;
using Zelq::Audio::Common;
using Zelq::Audio::PlayingSound;

namespace {

// Adds frame counting relative to the test's start, a sampler that turns a source's activity into
// start frames, and a builder for settings toggles.
class GameAudioTest : public ZelqTest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Taken after the base set-up, so frames that ran before the test body do not shift the
        // expected numbers.
        m_Start = Engine::Time::frameCount();
    }
    int Frame() const { return Engine::Time::frameCount() - m_Start; }
    // The frames in which the source starts a clip, as "name@frame", until `frames` have run.
    std::vector<std::string> Starts(const PlayingSound& sound, int frames) {
        Engine::AudioSource* src = nullptr;
        // A handle that gives no source yields an empty list and runs no frames, so a failed start
        // shows up as a mismatch with the expected names.
        if (!sound.TryGetSource(src)) return {};
        std::vector<std::string> out;
        // Starting from false means a clip already sounding after the first step is listed at that
        // frame. Only a change from silent to playing counts, so a clip that follows another
        // without a silent frame between them is not listed.
        bool was = false;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            const bool now = src->isPlaying();
            if (now && !was) out.push_back(src->clip()->name() + "@" + std::to_string(Frame()));
            was = now;
        }
        return out;
    }
    // Builds a toggle object of the given type. The optional second argument receives the UI
    // control, through which tests read and change the state as a player would.
    AudioToggle* MakeToggle(AudioToggle::Toggles type, Engine::UI::Toggle** control = nullptr) {
        AudioToggle* t = nullptr;
        {
            Engine::BuildScope scope;  // the type is scene data, set before the toggle wakes
            auto* go = Engine::GameObject::CreateUI("Toggle");
            auto* c = go->AddComponent<Engine::UI::Toggle>();
            if (control) *control = c;
            t = go->AddComponent<AudioToggle>();
            t->ToggleType = type;
        }
        // The build scope has closed by now, so the toggle has woken with its type set and the
        // caller can check its state or visibility at once.
        return t;
    }

private:
    int m_Start = 0;
};

// Two plays of one effect give separate streams, both sounding, while a second request for a voice
// that is already playing gives back a handle to the same stream.
TEST_F(GameAudioTest, EffectsAllowDuplicatesWhereVoicesDoNot) {
    PlayingSound one = AudioController::PlaySound("a");
    PlayingSound two = AudioController::PlaySound("a");
    EXPECT_TRUE(one.IsPlaying());
    EXPECT_TRUE(two.IsPlaying());
    EXPECT_FALSE(one == two);
    EXPECT_TRUE(AudioController::PlayVoice("Voice") == AudioController::PlayVoice("Voice"));
}

TEST_F(GameAudioTest, IntervalGoesBeforeEveryNamedClip) {
    // The 1 s wait counts as eight frames: a is first seen at 8, ends at 10, and b follows at 18.
    // It lasts three frames, so the 24 sampled frames also cover the end of the sequence.
    PlayingSound both = AudioController::PlaySound(std::vector<std::string>{"a", "b"}, StreamGroup::FX, 1.0f);
    // a waits 1 s (8 frames), plays 2 frames, then b waits 1 s from the end of a.
    EXPECT_EQ(Starts(both, 24), (std::vector<std::string>{"a@8", "b@18"}));
    EXPECT_FALSE(both.IsPlaying());

    // A single name with an interval is still a sequence, since the wait is an element of its own.
    // It begins at frame 24 and waits 0.5 s, four frames, which gives 28.
    PlayingSound one = AudioController::PlaySound(std::vector<std::string>{"a"}, StreamGroup::FX, 0.5f);
    EXPECT_TRUE(one.IsSequence());
    EXPECT_EQ(Starts(one, 6), (std::vector<std::string>{"a@28"}));
}

TEST_F(GameAudioTest, SecondsReturningPlayOfAMissingNameWaitsOneFrame) {
    int completed = 0;
    const float seconds = AudioController::PlaySound("missing", nullptr, StreamGroup::VOICE, 1.0f, false, 1.0f,
                                                     Engine::Action([&] { ++completed; }));
    // A missing name returns the same 0.1 s an inert handle reports, and its completion callback
    // is deferred to the next frame instead of running inside the call.
    EXPECT_FLOAT_EQ(seconds, 0.1f);
    EXPECT_EQ(completed, 0);
    Step(1);
    EXPECT_EQ(completed, 1);

    auto* own = Engine::GameObject::Create("Drum")->AddComponent<Engine::AudioSource>();
    // The last argument is the pitch: the one-second clip at 2.0 lasts 0.5 s. The sound runs on
    // the caller's own source but is still found through its group.
    EXPECT_FLOAT_EQ(AudioController::PlaySound("long", own, StreamGroup::MUSIC_INSTRUMENTS, 1.0f, false, 2.0f), 0.5f);
    EXPECT_TRUE(AudioController::IsSoundPlaying("long", StreamGroup::MUSIC_INSTRUMENTS));
}

TEST_F(GameAudioTest, GroupTheSettingsLackIsAnErrorAndAnInertHandle) {
    Zelq::ZelqSettingsData three;  // the record's default: no instruments group
    Zelq::ZelqSettings::Set(three);
    // The fixture applied four groups, so this confirms that the controller follows the replaced
    // settings before the absent fourth group is used.
    ASSERT_EQ(AudioController::GetGroups().size(), 3u);
    EXPECT_TRUE(AudioController::PlaySound("a", StreamGroup::MUSIC_INSTRUMENTS) == PlayingSound::Empty());
    EXPECT_TRUE(Logs().Contains("Audio Groups are not initialized!"));
    // Each call from here on must survive the absent group: setters do nothing, and queries answer
    // with neutral values, such as 0 sounds stopped and a volume of 1.
    AudioController::SetStreamsVolume(StreamGroup::MUSIC_INSTRUMENTS, 0.5f);
    AudioController::MuteStreams(StreamGroup::MUSIC_INSTRUMENTS, true);
    AudioController::Release(StreamGroup::MUSIC_INSTRUMENTS);
    EXPECT_EQ(AudioController::StopSound("a", StreamGroup::MUSIC_INSTRUMENTS), 0);
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::MUSIC_INSTRUMENTS), 1.0f);
    EXPECT_FALSE(AudioController::IsSoundPlaying("a", StreamGroup::MUSIC_INSTRUMENTS));
    EXPECT_FALSE(Common::IsSoloGroup(StreamGroup::MUSIC_INSTRUMENTS));
}

TEST_F(GameAudioTest, CommonAnswersByGroupKind) {
    AudioController::MuteStreams(StreamGroup::MUSIC, true);
    EXPECT_TRUE(Common::IsMusicLikeGroup(StreamGroup::MUSIC));
    EXPECT_FALSE(Common::IsMusicLikeGroup(StreamGroup::VOICE));
    EXPECT_TRUE(Common::IsGroupSettingsMuted(StreamGroup::MUSIC));
    EXPECT_FALSE(Common::IsGroupSettingsMuted(StreamGroup::VOICE)) << "asks the effects group for any other";
    EXPECT_TRUE(Common::IsSoloGroup(StreamGroup::MUSIC));
    // The flag directs the volume to the music side: music reads 0.25 afterwards and effects stay
    // at 1.
    AudioController::SetStreamsVolume(0.25f, true);
    EXPECT_FLOAT_EQ(Common::GetGroupVolume(StreamGroup::MUSIC), 0.25f);
    EXPECT_FLOAT_EQ(Common::GetGroupVolume(StreamGroup::FX), 1.0f);
    Audio::AudioHandler h = AudioController::Play("a");
    AudioHandlerExtensions::Group(h, StreamGroup::VOICE);
    EXPECT_EQ(h.stream_group_id, 1);
}

// Both routes mute the same group but differ in what outlives the run: EnableMusic writes a
// preference, the toggle does not.
TEST_F(GameAudioTest, EnableMusicIsSavedWhileTheMusicToggleLastsOneRun) {
    AudioController::EnableMusic(false);
    Step(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("zelqgroupmutedMUSIC"), 1);
    // Music is switched back on so that the toggle below starts from an unmuted group and nothing
    // muted is left in the preferences from the first half.
    AudioController::EnableMusic(true);
    Step(1);

    Engine::UI::Toggle* control = nullptr;
    MakeToggle(AudioToggle::Toggles::Music, &control);
    EXPECT_FALSE(control->isOn()) << "shows the current state: music on";
    // On means muted, so setting the control on silences the group.
    control->SetIsOn(true);
    EXPECT_TRUE(AudioController::GetGroup(StreamGroup::MUSIC)->IsMuted());
    Step(1);
    // Writes the preferences out before the restart reads the file again, so the check covers what
    // the toggle really stored and not just a value that never reached the disk.
    Engine::PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(AudioController::GetGroup(StreamGroup::MUSIC)->IsMuted()) << "after a restart the music plays again";
}

TEST_F(GameAudioTest, SoundsAndVibrationTogglesAreSaved) {
    Engine::UI::Toggle* sounds = nullptr;
    MakeToggle(AudioToggle::Toggles::Sounds, &sounds);
    EXPECT_FALSE(sounds->isOn());
    sounds->SetIsOn(true);
    EXPECT_TRUE(AudioController::IsMuted());
    // The fallback of 1 differs from the expected 0, so a key that was never written would fail
    // the check. The vibration check below works the same way.
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("ZelqMainVolume", 1.0f), 0.0f);

    Engine::UI::Toggle* vibro = nullptr;
    MakeToggle(AudioToggle::Toggles::Vibro, &vibro);
    vibro->SetIsOn(true);
    EXPECT_FALSE(Vibration::IsEnabled());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("vibroEnabled", 1), 0);

    // The group is muted before the toggle is built, because the toggle takes its initial state
    // from the group as it wakes.
    AudioController::GetGroup(StreamGroup::VOICE)->Mute(true);
    Engine::UI::Toggle* voice = nullptr;
    AudioToggle* voiceToggle = MakeToggle(AudioToggle::Toggles::Voice, &voice);
    EXPECT_TRUE(voice->isOn()) << "showing the state does not act on it";
    EXPECT_TRUE(voiceToggle->active);
}

TEST_F(GameAudioTest, TogglesThatControlNothingHideThemselves) {
    EXPECT_FALSE(MakeToggle(AudioToggle::Toggles::MusicDeprecated)->gameObject()->activeSelf());
    EXPECT_TRUE(MakeToggle(AudioToggle::Toggles::Vibro)->gameObject()->activeSelf());
    // The platform must change before the next toggle is built, since visibility is decided on
    // waking. Only the vibration toggle depends on it here: the effects toggle stays visible.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(MakeToggle(AudioToggle::Toggles::Vibro)->gameObject()->activeSelf());
    EXPECT_TRUE(MakeToggle(AudioToggle::Toggles::FX)->gameObject()->activeSelf());
}

TEST_F(GameAudioTest, ClickSoundsWhilePausedAndVibrates) {
    // The fixture does not register this clip, so the test adds it under the name the button
    // plays. At 0.25 s it lasts two frames, which is why two steps end it below.
    Zelq::LocalizationManager::AddSound(ZelqTest::Tone("Button - Click", 0.25f), false);
    auto* click = Engine::GameObject::Create("Button")->AddComponent<ButtonClickSound>();
    // Paused before the click, so the sound can only advance if it ignores the listener pause.
    AudioController::Pause(true);
    click->Play();
    PlayingSound sound = AudioController::GetGroup(StreamGroup::FX)->GetPlaying("Button - Click");
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.IgnoreListenerPause());
    Step(2);
    EXPECT_FALSE(sound.IsPlaying()) << "it played through the listener pause";
    EXPECT_EQ(Engine::Platform::NativeVibrationStandIn::Calls(),
              nlohmann::json::parse(R"([{"method": "Vibrate", "args": [20]}])"));
}

}  // namespace
