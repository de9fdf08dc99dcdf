// The audio core's facade: name lists with pauses, saved volumes and mutes, group fades, the solo
// rule and the block of new sounds while a scene switch covers the screen.
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "audio/support/AudioTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/scenes/TransitionHandler.h"

using namespace Zelq::Audio;
using Zelq::ADS::Core::AdsInterop;
using Zelq::SceneManagement::SceneLoaderBase;

namespace {

class AudioControllerTest : public ZelqTest::AudioTest {};

// A coroutine that records the frame in which its wait ends. The sound handle is taken by value,
// so the coroutine keeps its own copy, while resumedAt is a bare pointer and its target must
// outlive the routine.
Engine::Routine WaitForSound(PlayingSound sound, int* resumedAt) {
    co_await sound;
    *resumedAt = Engine::Time::frameCount();
}
// Carries no behaviour of its own; it only gives a routine a component to run on.
struct Owner : Engine::Component {};

// An interval is the pause before the clip at the same index, and one extra entry at the end is
// the pause after the last clip. So "a", "||0.5", "b", "||1" gives 0 before a, 0.5 before b and 1
// after b.
TEST_F(AudioControllerTest, NameListsBecomeClipsWithLeadingPauses) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> clips;
        std::vector<float> intervals;
    };
    // Pauses that meet are added up: with the missing clip dropped, 0.25 and 0.5 become 0.75
    // before b. A pause without a readable number counts as 0, yet still yields an interval list,
    // while a list with no pause entry at all leaves the intervals empty.
    const std::vector<Case> cases = {
        {{"a", "||0.5", "b", "||1"}, {"a", "b"}, {0.0f, 0.5f, 1.0f}},
        {{"||0.5", "a"}, {"a"}, {0.5f}},
        {{"a", "||x"}, {"a"}, {0.0f}},
        {{"a", "||0.25", "missing", "||0.5", "b"}, {"a", "b"}, {0.0f, 0.75f}},  // a missing clip's pause carries over
        {{"||0.5", "||0.5", "A"}, {"a"}, {1.0f}},
        {{"a"}, {"a"}, {}},
    };
    for (const Case& c : cases) {
        // front() and back() need at least one name, so the empty list has to be tested outside
        // this table.
        SCOPED_TRACE(c.names.front() + " .. " + c.names.back());
        AudioHandler h = AudioControllerBase::Play(c.names);
        std::vector<std::string> clips;
        for (auto& clip : h.audio_clips) clips.push_back(clip->name());
        EXPECT_EQ(clips, c.clips);
        EXPECT_EQ(h.intervals, c.intervals);
    }
}

TEST_F(AudioControllerTest, EmptyOrUnknownListsGiveRequestsWithoutClips) {
    EXPECT_TRUE(AudioControllerBase::Play(std::vector<std::string>{}).audio_clips.empty());
    EXPECT_TRUE(Logs().Contains("ArgumentNull - Audio clip names can not be empty!"));
    // The pause entry does not count as a sound, so two unknown names leave nothing to play. The
    // log joins the entries as they were passed, pause included.
    EXPECT_TRUE(AudioControllerBase::Play(std::vector<std::string>{"x", "||1", "y"}).audio_clips.empty());
    EXPECT_TRUE(Logs().Contains("No sound was found for a queue! Sound Names: x, ||1, y"));
    EXPECT_TRUE(AudioControllerBase::Play("||1").audio_clips.empty()) << "a single name is never a pause";
    // One null entry empties the whole request, even though the other clip is valid.
    EXPECT_TRUE(AudioControllerBase::Play(ClipList{nullptr, ZelqTest::Tone("t", 1)}).audio_clips.empty());
    EXPECT_TRUE(Logs().Contains("You're trying to play a NULL AudioClip! Check it."));
}

// Without the save flag only the listener volume changes; the ads mute and the stored key stay as
// they were. With it, a volume as low as 0.005 already counts as muted for the ads, although the
// exact value is stored.
TEST_F(AudioControllerTest, MasterVolumeIsSavedWithTheAdsMute) {
    AudioControllerBase::SetVolume(0.005f);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.005f);
    EXPECT_FALSE(AdsInterop::muteSounds());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("ZelqMainVolume"));
    AudioControllerBase::SetVolume(0.005f, true);
    EXPECT_TRUE(AdsInterop::muteSounds());
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("ZelqMainVolume"), 0.005f);
    AudioControllerBase::Mute(false, true);
    EXPECT_FALSE(AdsInterop::muteSounds());
    AudioControllerBase::Mute(true, true);
    EXPECT_TRUE(AudioControllerBase::IsMuted());
    EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());
    // No frame is stepped in this test, so the preferences are written out by hand before the
    // restart.
    Engine::PlayerPrefs::Save();

    Restart();
    EXPECT_TRUE(AudioControllerBase::IsMuted()) << "the saved master volume is read at start";
    EXPECT_TRUE(AdsInterop::muteSounds());
    // The restored mute works through the volume; the listener itself is not paused.
    EXPECT_FALSE(Engine::AudioListener::pause());
}

// A key is a fixed prefix plus the group's type name, so renaming a group would lose its stored
// values. The group with index 3 has the name "Id 3", and the space is part of its key.
TEST_F(AudioControllerTest, GroupVolumesAndMutesRoundTripThroughTheirKeys) {
    AudioControllerBase::GetGroup(2)->SetVolume(0.4f, true);
    AudioControllerBase::GetGroup(0)->Mute(true, true);
    AudioControllerBase::GetGroup(1)->Mute(true);  // not saved
    AudioControllerBase::GetGroup(3)->SetVolume(0.7f, true);
    // Taken after the three saving calls, so the difference below shows that they share one write,
    // made during the next frame.
    const int saves = Engine::PlayerPrefs::SaveCount();
    Step(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1) << "one save for the frame";
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("zelqgroupvolumeMUSIC"), 0.4f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("zelqgroupmutedFX"), 1);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("zelqgroupvolumeId 3"), 0.7f);

    Restart();
    EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(2)->Volume(), 0.4f);
    EXPECT_TRUE(AudioControllerBase::GetGroup(0)->IsMuted());
    // This mute was set without the save flag, so it must not survive the restart.
    EXPECT_FALSE(AudioControllerBase::GetGroup(1)->IsMuted());
    EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(3)->Volume(), 0.7f);
}

// The values are stored before the test's first call on the controller, so that the groups find
// them when they are set up.
TEST_F(AudioControllerTest, StoredValuesAreTakenAsTheyAre) {
    Engine::PlayerPrefs::SetInt("zelqgroupmutedVOICE", 2);
    Engine::PlayerPrefs::SetFloat("zelqgroupvolumeFX", 3.0f);
    EXPECT_FALSE(AudioControllerBase::GetGroup(1)->IsMuted()) << "only a stored 1 mutes";
    EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(0)->Volume(), 3.0f) << "not clamped";
}

// The source volume is the product of group volume, group multiplier and the sound's own volume.
// With the FX multiplier of 0.8 that is 1 * 0.8 * 0.5 = 0.4, then 0.5 * 0.8 * 0.5 = 0.2 once the
// group is halved. A source is muted while either the group or the sound itself is muted.
TEST_F(AudioControllerTest, SourcesFollowGroupVolumeMultiplierAndMute) {
    PlayingSound sound = AudioControllerBase::Play("long").Volume(0.5f).Start();
    Engine::AudioSource* src = nullptr;
    ASSERT_TRUE(sound.TryGetSource(src));
    EXPECT_FLOAT_EQ(src->volume(), 0.8f * 0.5f);
    AudioControllerBase::GetGroup(0)->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(src->volume(), 0.5f * 0.8f * 0.5f);
    AudioControllerBase::GetGroup(0)->Mute(true);
    EXPECT_TRUE(src->mute());
    sound.Mute(false);
    EXPECT_TRUE(src->mute()) << "the group mute still holds";
    AudioControllerBase::GetGroup(0)->Mute(false);
    EXPECT_FALSE(src->mute());
    sound.Mute(true);
    AudioControllerBase::GetGroup(0)->Mute(false);
    EXPECT_TRUE(src->mute()) << "a group change leaves sounds muted on their own alone";
}

// Going from 1 to 0 in one second takes five steps of 0.2, so the volume runs 0.8, 0.6, 0.4, 0.2,
// 0. The first step falls inside the SetVolume call and the other four need frames.
TEST_F(AudioControllerTest, GroupFadeStepsFiveTimesASecondOfRealTimeToAClampedTarget) {
    auto* music = AudioControllerBase::GetGroup(2);
    std::vector<float> seen;
    music->OnGroupVolumeChanged.Add(Engine::Delegate<float>([&](float v) { seen.push_back(v); }));
    music->SetVolume(-1.0f, 1.0f, true);  // the target is clamped to 0, the stored value is not
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("zelqgroupvolumeMUSIC"), -1.0f);
    ASSERT_EQ(seen.size(), 1u) << "the first step is taken at once";
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    Engine::Time::SetTimeScale(0.0f);  // real time: the fade goes on while the game is paused
    Step(10);                          // a step every second frame of 1/8 s
    // The remaining four steps are two frames apart and end at frame 8, so ten frames leave some
    // room. The exact count of five below shows that the fade does not go on calling listeners
    // after it arrives.
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    // With the music multiplier of 0.3 the second step reports 0.18, while Volume() on the group
    // gives the bare group volume.
    EXPECT_FLOAT_EQ(seen[1], 0.6f * 0.3f) << "listeners get the volume times the group multiplier";
}

// The listener raises the counter by 5 before it throws. The result is still 1, so what a failing
// listener added is dropped and just the group's own stopped sound is counted.
TEST_F(AudioControllerTest, FailingGroupListenerIsLoggedAndTheCountGoesOn) {
    auto* fx = AudioControllerBase::GetGroup(0);
    fx->OnStopSound.Add(AudioStreamContainer::CounterCallback([](const std::string*, int& counter) {
        counter += 5;
        throw std::runtime_error("listener broke");
    }));
    AudioControllerBase::Play("long").Start();
    EXPECT_EQ(fx->StopSound("long"), 1);
    EXPECT_TRUE(Logs().Contains("Audio group FX runtime_error - listener broke"));
    // An empty name matches nothing, and the failing listener, which is still attached, cannot
    // change that.
    EXPECT_EQ(fx->StopSound(""), 0);
}

TEST_F(AudioControllerTest, StopAndQueryByNameIgnoreCase) {
    AudioControllerBase::Play(std::vector<std::string>{"a", "b"}).Start();
    AudioControllerBase::PlayVoice("Voice");
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("VOICE"));
    // The sequence is still on its first clip, a, so b is found only when the whole sequence is
    // searched.
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("b")) << "only the current clip unless the whole sequence is asked";
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("B", true));
    EXPECT_EQ(AudioControllerBase::StopSound("b"), 1) << "a stop searches whole sequences";
    EXPECT_EQ(AudioControllerBase::StopSound("voice", 0.0f), 1);
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("Voice"));
    // The log is cleared first so that the check below covers the empty name alone: it is ignored
    // quietly, without an error entry.
    Logs().Clear();
    EXPECT_EQ(AudioControllerBase::StopSound(""), 0);
    EXPECT_TRUE(Logs().Entries().empty());
}

// The flag splits the groups into music and the rest. The rest come back in index order, with the
// music group at index 2 left out.
TEST_F(AudioControllerTest, GroupsByKind) {
    auto music = AudioControllerBase::GetGroups(true);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front()->stream_type_name, "MUSIC");
    std::vector<std::string> others;
    for (auto* g : AudioControllerBase::GetGroups(false)) others.push_back(g->stream_type_name);
    EXPECT_EQ(others, (std::vector<std::string>{"FX", "VOICE", "Id 3"}));
    EXPECT_TRUE(AudioControllerBase::GetGroup(1)->src_parent);
    EXPECT_EQ(AudioControllerBase::GetGroup(1)->src_parent->name(), "[VOICE] AudioSources");
}

// In a solo group a new track ends the one before it, and a handle whose sound has ended compares
// equal to nullptr. Asking for the playing track again, in whatever letter case, returns the same
// handle.
TEST_F(AudioControllerTest, SoloMusicStopsTheTrackBeforeUnlessItsCompletionIsAwaited) {
    PlayingSound first = AudioControllerBase::PlayMusic("music");
    PlayingSound second = AudioControllerBase::PlayMusic("long");
    EXPECT_TRUE(first == nullptr);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(AudioControllerBase::PlayMusic("LONG") == second) << "the same track is not started again";

    // Even an empty listener counts as someone waiting for the end, so the track is kept and two
    // tracks play at once.
    second.OnComplete(Engine::Action([] {}));
    PlayingSound third = AudioControllerBase::PlayMusic("music");
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_TRUE(
        Logs().Contains("[MUSIC] Sound long cannot be stopped due to SOLO playback, as it has listeners for OnComplete."));
}

// With no groups configured, calls that start sounds return the empty handle and log the reason,
// and the volume and stop calls do nothing instead of failing.
TEST_F(AudioControllerTest, NoGroupsInTheSettingsGiveEmptyHandles) {
    Zelq::ZelqSettingsData none;  // set before the audio core's first use, which reads it
    none.audio_groups.clear();
    Zelq::ZelqSettings::Set(none);
    EXPECT_TRUE(AudioControllerBase::GetGroups().empty());
    EXPECT_TRUE(AudioControllerBase::PlayVoice("Voice") == PlayingSound::Empty());
    EXPECT_TRUE(AudioControllerBase::PlayMusic("music") == PlayingSound::Empty());
    EXPECT_TRUE(Logs().Contains("Audio Groups are not initialized!"));
    AudioControllerBase::SetMusicVolume(0.5f);  // nothing to reach
    EXPECT_EQ(AudioControllerBase::StopSound("Voice"), 0);
}

// ---- The scene-change block ------------------------------------------------------------------------

class SceneBlockTest : public ZelqTest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        UseScenes();
        // The start-up hook: the block listens to the loader from then on.
        AudioControllerBase::EnsureInitialized();
    }
};

// The steps give progress 0.01, 0.05 and 0.95; new sounds are refused at the first two and allowed
// at the third. Running music survives the cover, but a new track is refused like any other sound.
TEST_F(SceneBlockTest, CoveredScreenStopsVoicesAndEffectsButNotMusic) {
    PlayingSound music = AudioControllerBase::PlayMusic("music");
    std::vector<std::string> stopped;
    // The voice is started before the effect, yet the effect is reported stopped first. The order
    // follows the groups, FX before VOICE, and not the order of starting.
    PlayingSound voice =
        AudioControllerBase::Play("long").LikeVoice().OnStop(Engine::Action([&] { stopped.push_back("voice"); })).Start();
    PlayingSound fx = AudioControllerBase::Play("long").OnStop(Engine::Action([&] { stopped.push_back("fx"); })).Start();

    SceneLoaderBase::SwitchToScene("Game");
    EXPECT_TRUE(AudioControllerBase::IsValidPlay()) << "nothing is blocked before the cover";
    Step(1);  // the cover is complete: screen obscured, progress 0.01
    EXPECT_EQ(stopped, (std::vector<std::string>{"fx", "voice"}));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(AudioControllerBase::IsValidPlay());
    EXPECT_TRUE(AudioControllerBase::PlayVoice("Voice") == PlayingSound::Empty());
    EXPECT_TRUE(AudioControllerBase::PlayMusic("long") == PlayingSound::Empty()) << "music waits too";
    Step(1);  // progress 0.05
    EXPECT_FALSE(AudioControllerBase::IsValidPlay());
    Step(1);  // progress 0.95
    EXPECT_TRUE(AudioControllerBase::IsValidPlay());
    EXPECT_TRUE(AudioControllerBase::PlayVoice("Voice").IsPlaying());
    FinishSwitch();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SceneBlockTest, RoutineWaitingOnARefusedVoiceResumesOnceSoundsMayStart) {
    auto* owner = Engine::GameObject::Create("Owner");
    // The owner must outlive the old scene, or the routine running on it could end with the
    // switch.
    Engine::DontDestroyOnLoad(owner);
    auto* component = owner->AddComponent<Owner>();
    SceneLoaderBase::SwitchToScene("Game");
    Step(1);
    const int covered = Engine::Time::frameCount();
    // Stands for "not resumed yet", as a frame count is never negative.
    int resumedAt = -1;
    Engine::Routine r = WaitForSound(AudioControllerBase::PlayVoice("Voice"), &resumedAt);
    Engine::StartRoutine(component, std::move(r));
    Step(1);  // progress 0.05
    EXPECT_EQ(resumedAt, -1);
    Step(1);  // progress 0.95: the routine goes on in this very frame
    EXPECT_EQ(resumedAt - covered, 2);
}

// Two separate things act during a switch: the cover event stops running sounds, and low progress
// refuses new ones. With the event off, the second still works by itself.
TEST_F(SceneBlockTest, TransitionWithoutTheCoverEventBlocksOnlyOnLowProgress) {
    // Looped so that the clip cannot run out and be mistaken for a sound stopped by the switch.
    PlayingSound fx = AudioControllerBase::Play("long").Loop(true).Start();
    SceneLoaderBase::SwitchToScene("Game")->AllowScreenObscuredEvent(false);
    Step(1);  // progress 0.01
    EXPECT_TRUE(fx.IsPlaying()) << "nothing is stopped without the cover event";
    EXPECT_FALSE(AudioControllerBase::IsValidPlay());
    FinishSwitch();
    EXPECT_TRUE(AudioControllerBase::IsValidPlay());
}

TEST_F(SceneBlockTest, BlockLiftsWhenACallFindsNoTransitionRunning) {
    SceneLoaderBase::SwitchToScene("Game");
    FinishSwitch();
    SceneLoaderBase::ChangeLoadProgress(0.2f);  // a late low value, with no transition running
    // Guards the setup: the low progress would rightly block sounds if a transition were still
    // running.
    ASSERT_FALSE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_TRUE(AudioControllerBase::IsValidPlay());
    EXPECT_TRUE(AudioControllerBase::PlayVoice("Voice").IsPlaying());
}

// The same looped sound goes through two switches. It survives the first with the block off, and
// the second, with the block on again, stops it as soon as the screen is covered.
TEST_F(SceneBlockTest, SwitchedOffBlockLeavesSoundsPlaying) {
    AudioControllerBase::ReleaseOnChangeScene(false);
    PlayingSound fx = AudioControllerBase::Play("long").Loop(true).Start();
    SceneLoaderBase::SwitchToScene("Game");
    Step(1);
    EXPECT_TRUE(fx.IsPlaying());
    AudioControllerBase::ReleaseOnChangeScene(true);
    FinishSwitch();
    SceneLoaderBase::SwitchToScene("Home");
    Step(1);
    EXPECT_FALSE(fx.IsPlaying());
}

}  // namespace

namespace {

class AudioHooksTest : public ZelqTest::AudioTest {};

// Listeners let players outside the audio core answer a name query by raising the counter; a
// result above zero counts as playing. The name arrives as a pointer, so it is checked before it
// is read.
TEST_F(AudioHooksTest, OtherPlayersReportSoundsThroughTheCounterEvent) {
    auto* voice = AudioControllerBase::GetGroup(1);
    voice->OnSoundPlayingRequest.Add(AudioStreamContainer::CounterCallback([](const std::string* name, int& counter) {
        if (name && *name == "timeline voice") ++counter;
    }));
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("timeline voice"));
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("other"));
    EXPECT_FALSE(voice->IsSoundPlayingAny());
}

// The time scale is applied on top of the pitch at the source: 2.0 * 0.5 = 1.0. The sound keeps
// reporting its own 2.0, which is how the source returns to it once the handling is switched off,
// without waiting for a frame.
TEST_F(AudioHooksTest, GroupThatHandlesTimeScaleBendsItsPitch) {
    auto* fx = AudioControllerBase::GetGroup(0);
    PlayingSound sound = AudioControllerBase::Play("music").Pitch(2.0f).Start();
    Engine::AudioSource* src = nullptr;
    ASSERT_TRUE(sound.TryGetSource(src));
    fx->HandleTimeScale(true);
    Engine::Time::SetTimeScale(0.5f);
    Step(1);  // the watcher follows the time scale each frame
    EXPECT_FLOAT_EQ(src->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(sound.Pitch(), 2.0f);
    fx->HandleTimeScale(false);
    EXPECT_FLOAT_EQ(src->pitch(), 2.0f);
}

// The toggle reads as "music on", so switching it off mutes the group. No mute key is written, so
// the choice is gone after a restart.
TEST_F(AudioHooksTest, HiddenMenuMusicToggleMutesForThisRunOnly) {
    Engine::RectTransform* parent = Zelq::CanvasConstructor::CreateSimpleCanvas();
    AudioControllerBase::AddMuteMusicToHiddenMenu(parent);
    auto* toggle = parent->gameObject()->GetComponentInChildren<Engine::UI::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    EXPECT_TRUE(AudioControllerBase::GetGroup(2)->IsMuted());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("zelqgroupmutedMUSIC"));
    toggle->SetIsOn(true);
    EXPECT_FALSE(AudioControllerBase::GetGroup(2)->IsMuted());
}

}  // namespace

namespace {

class RandomPlayTest : public ZelqTest::AudioTest {};

// Three names cost a single draw from the generator. Which name comes out is left unchecked, so
// the test does not depend on the sequence that the seed gives.
TEST_F(RandomPlayTest, PicksOneEntryAndAnEmptyListIsAnError) {
    Engine::Random::InitState(7);
    AudioHandler h = AudioControllerBase::PlayRandom(std::vector<std::string>{"a", "b", "long"});
    ASSERT_EQ(h.audio_clips.size(), 1u);
    EXPECT_EQ(Engine::Random::DrawCount(), 1u);
    EXPECT_TRUE(h.intervals.empty());
    // Names and clips are two overloads with different error texts, so both are tried.
    EXPECT_TRUE(AudioControllerBase::PlayRandom(std::vector<std::string>{}).audio_clips.empty());
    EXPECT_TRUE(Logs().Contains("ArgumentNull - Audio clip names can not be empty!"));
    EXPECT_TRUE(AudioControllerBase::PlayRandom(ClipList{}).audio_clips.empty());
    EXPECT_TRUE(Logs().Contains("ArgumentNull - AudioClips can not be empty!"));
}

}  // namespace
