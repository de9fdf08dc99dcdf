// The background music: one shuffled looping list for the run, paused in the musical toys; and the
// persistent player that chains random tracks.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "framework/utils/Utils.h"
#include "shell/music/BackgroundMusic.h"
#include "shell/music/MusicManager.h"
#include "shell/music/ShellAudioTest.h"

using Zelq::Audio::PlayingSound;

namespace {

// Adds three short tracks to the audio fixture. Step advances 0.125 s a frame, so each 1-second
// track lasts eight frames.
class BackgroundMusicTest : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        for (const char* track : {"Hello3", "Hello4", "Hello5"}) Clip(track, 1.0f);
    }
    static BackgroundMusic* Place() { return Engine::GameObject::Create("music")->AddComponent<BackgroundMusic>(); }
};

TEST_F(BackgroundMusicTest, TheFirstComponentStartsTheShuffledListOnceForTheRun) {
    Engine::Random::InitState(11);
    std::vector<std::string> expected{"Hello3", "Hello4", "Hello5"};
    // Shuffled with the same seed as the component gets below, so both draw the same order. Any
    // other random draw between the second InitState and the component's shuffle would break the
    // match.
    Zelq::Utils::ShuffleThis(expected);
    Engine::Random::InitState(11);
    UseScenes({"Home", "Game"});
    Place();
    Step();
    PlayingSound music = BackgroundMusic::m_PlayingSound();
    ASSERT_TRUE(music.IsLive());
    EXPECT_EQ(BackgroundMusic::m_LoopMusicList(), expected);
    EXPECT_TRUE(music.IsSequence());
    EXPECT_EQ(music.Loops(), -1) << "the list loops";
    EXPECT_TRUE(music.IgnoreListenerPause());
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
    // The tracks in the order they sound, over two and a half rounds of the 1-second tracks.
    std::vector<std::string> heard;
    // 56 frames are 7 s, enough for two full rounds of 3 s and the start of a third.
    for (int frame = 0; frame < 56; ++frame) {
        // A name is added only when it differs from the last one, which turns many frames of one
        // track into a single entry. A frame without a clip is passed over.
        if (auto clip = music.Clip(); clip && (heard.empty() || heard.back() != clip->name())) heard.push_back(clip->name());
        Step();
    }
    // Stops the test here if too few tracks were heard, since the range below needs four entries.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{expected[0], expected[1], expected[2], expected[0]}))
        << "one track after another, and round again";
    EXPECT_TRUE(Music()->GetPlaying(heard.back()).Equals(music)) << "in the music group";
    SwitchTo("Game");
    Place();
    Step();
    EXPECT_TRUE(BackgroundMusic::m_PlayingSound().Equals(music)) << "a later component leaves the music alone";
    // Equal handles alone would not rule out a second sound started beside the first, so the
    // number playing is checked too.
    EXPECT_EQ(Music()->GetAllPlaying().size(), 1u);
}

TEST_F(BackgroundMusicTest, PausesInTheMusicalToysAndResumesWhereItStopped) {
    UseScenes({"FunGamesMenu", "Piano", "piano", "InitScene2", "Drums", "MusicSpinner"});
    Place();
    // Three frames move the music off zero, so that resuming can be told from starting over.
    Step(3);
    PlayingSound music = BackgroundMusic::m_PlayingSound();
    SwitchTo("Piano");
    EXPECT_TRUE(music.IsPaused());
    const float at = music.Time();
    // Ten frames are 1.25 s, so music that was not really paused would show a different time.
    Step(10);
    EXPECT_FLOAT_EQ(music.Time(), at);
    SwitchTo("FunGamesMenu");
    EXPECT_FALSE(music.IsPaused());
    EXPECT_GE(music.Time(), at) << "it goes on from where it stopped";
    // The upper limit leaves room for the frames that pass during the switch, but not for the 1.25
    // s spent paused.
    EXPECT_LE(music.Time(), at + 2 * ShellTest::FRAME);

    struct Case {
        const char* scene;
        bool paused;
    };
    // The expected state flips at each entry, beginning from unpaused, so every switch has to
    // cause a change and none passes on a leftover state.
    for (const Case& c : {Case{"piano", true}, Case{"InitScene2", false}, Case{"Drums", true}, Case{"FunGamesMenu", false},
                          Case{"MusicSpinner", true}}) {
        SwitchTo(c.scene);
        EXPECT_EQ(music.IsPaused(), c.paused) << c.scene;
    }
}

TEST_F(BackgroundMusicTest, MusicStoppedElsewhereStartsAgainWithTheNextComponent) {
    UseScenes({"Home", "Piano"});
    Place();
    Step();
    // Stopped from outside the component: the old handle goes dead, and only a new component
    // brings the music back.
    BackgroundMusic::m_PlayingSound().Stop();
    Step();
    EXPECT_FALSE(BackgroundMusic::m_PlayingSound().IsLive());
    Place();
    Step();
    PlayingSound again = BackgroundMusic::m_PlayingSound();
    EXPECT_TRUE(again.IsLive());
    // Pausing has to act on the current sound, not on the handle that was live when scene changes
    // were first followed.
    SwitchTo("Piano");
    EXPECT_TRUE(again.IsPaused()) << "the new music answers scene changes";
}

TEST_F(BackgroundMusicTest, TheManagerChainsRandomTracksAndLivesAcrossScenes) {
    UseScenes({"Home", "Game"});
    Clip("m1", 0.5f);
    Clip("m2", 0.5f);
    auto* go = Engine::GameObject::Create("manager");
    // Inactive until the track list is filled, so the manager does not start with an empty one.
    go->SetActive(false);
    auto* manager = go->AddComponent<MusicManager>();
    manager->m_Musics = {"m1", "m2"};
    go->SetActive(true);
    Step();
    ASSERT_TRUE(manager->playing().IsLive());
    const std::string first = manager->playing().Clip()->name();
    // A looping track would never end, and the chain moves on only when one does.
    EXPECT_FALSE(manager->playing().Loop());
    // Five frames are 0.625 s: past the end of the first 0.5 s track and still inside the second.
    Step(5);
    ASSERT_TRUE(manager->playing().IsLive());
    EXPECT_NE(manager->playing().Clip()->name(), first) << "the cycle gives the other track next";
    SwitchTo("Game");
    EXPECT_NE(Engine::GameObject::Find("manager"), nullptr);
    // 20 frames are 2.5 s, the length of five tracks, so the chain has to carry on several times
    // in the new scene.
    Step(20);
    EXPECT_TRUE(manager->playing().IsLive()) << "the chain goes on";
}

}  // namespace
