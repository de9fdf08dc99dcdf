// The grown-ups' sound settings: slider and mute round trips for music and sounds, the unmute
// default, the music dip, and the sound and voice components.
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/music/PlaySound.h"
#include "shell/music/ShellAudioTest.h"
#include "shell/music/SoundSettings.h"

using Zelq::Audio::AudioGroupSettings;

namespace {

class Settings : public ShellTest::ShellAudioTest {
protected:
    // Two separate sprite objects, so the button checks compare identity. A script that showed the
    // wrong one of the pair would fail although both are blank 1x1 images.
    std::shared_ptr<Engine::Sprite> on = Engine::Sprite::Create(Engine::Texture2D::Create(1, 1));
    std::shared_ptr<Engine::Sprite> off = Engine::Sprite::Create(Engine::Texture2D::Create(1, 1));

    // A panel with one slider and mute button, switched on after its fields are set.
    template <class Script>
    Script* MakePanel(Engine::UI::Slider*& slider, Engine::UI::Image*& button) {
        auto* panel = Engine::GameObject::CreateUI("panel");
        // The panel is inactive before the script is added, so the script's enable-time setup
        // waits for SetActive(true) below. By then the slider, button and both sprites are
        // assigned. On an active panel that setup would meet empty fields.
        panel->SetActive(false);
        slider = Engine::GameObject::CreateUI("slider", panel->transform())->AddComponent<Engine::UI::Slider>();
        button = Engine::GameObject::CreateUI("mute", panel->transform())->AddComponent<Engine::UI::Image>();
        auto* script = panel->AddComponent<Script>();
        // The two scripts name their fields differently. The branch not taken is discarded when
        // the template is instantiated, so Script needs just the fields of its own branch. A type
        // other than MusicSettingsScript goes to the Sound fields.
        if constexpr (std::is_same_v<Script, MusicSettingsScript>) {
            script->MusicSlider = slider;
            script->MusicButton = button;
        } else {
            script->SoundSlider = slider;
            script->SoundButton = button;
        }
        script->OnSprite = on;
        script->OffSprite = off;
        panel->SetActive(true);
        return script;
    }
    // Takes one group through 0.3 at opening, 0.6 by slider, 0 by mute, 0.6 by unmute and 0 by
    // slider, checking volume, slider, sprite and stored preference along the way. The steps
    // depend on each other: the unmute can return to 0.6 because the slider move stored it under
    // key. The groups in alsoSet must follow the slider too, but are not checked after the mute.
    template <class Script>
    void RoundTrip(int group, const char* key, const std::vector<int>& alsoSet) {
        // Set before the panel exists, so the slider can have got 0.3 from nowhere but the group.
        // The value differs from the 1.0 at which the tests below expect an untouched group.
        Group(group)->SetVolume(0.3f);
        Engine::UI::Slider* slider = nullptr;
        Engine::UI::Image* button = nullptr;
        Script* script = MakePanel<Script>(slider, button);
        EXPECT_FLOAT_EQ(slider->value(), 0.3f) << "the slider starts at the group's volume";
        EXPECT_EQ(button->sprite(), on);

        slider->SetValue(0.6f);
        EXPECT_FLOAT_EQ(Group(group)->Volume(), 0.6f);
        for (int other : alsoSet) EXPECT_FLOAT_EQ(Group(other)->Volume(), 0.6f) << "group " << other;
        // Two preferences hold the volume after a slider move. This one is what an unmute goes
        // back to, and the one in the next check is built from the group's stream_type_name.
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(key), 0.6f);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(std::string("zelqgroupvolume") + Group(group)->stream_type_name), 0.6f)
            << "the volume itself is saved by the audio core";

        // Muting moves the slider to 0 as well, so the slider's change handling must not store
        // that 0. If it did, the next press would have no 0.6 to return to.
        script->PressMute();
        EXPECT_FLOAT_EQ(Group(group)->Volume(), 0.0f);
        EXPECT_FLOAT_EQ(slider->value(), 0.0f);
        EXPECT_EQ(button->sprite(), off);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(key), 0.6f) << "a zero never overwrites the stored value";

        script->PressMute();
        EXPECT_FLOAT_EQ(Group(group)->Volume(), 0.6f);
        EXPECT_FLOAT_EQ(slider->value(), 0.6f);
        EXPECT_EQ(button->sprite(), on);

        // Dragging to zero by hand ends in the same state as the button: the sprite turns to off
        // and the stored 0.6 survives for a later unmute.
        slider->SetValue(0.0f);
        EXPECT_EQ(button->sprite(), off);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(key), 0.6f);
    }
};

// The music panel drives a single group, hence the empty list. FX is checked afterwards to show
// that neither the slider nor the mute reached it.
TEST_F(Settings, MusicSliderAndMuteRoundTrip) {
    RoundTrip<MusicSettingsScript>(AudioGroupSettings::MUSIC, "music", {});
    EXPECT_FLOAT_EQ(Group(AudioGroupSettings::FX)->Volume(), 1.0f) << "the sounds are left alone";
}

// Here one slider drives FX, VOICE and group 3 together, while the music group must keep its 1.0.
TEST_F(Settings, SoundSliderAndMuteRoundTripOverEveryOtherGroup) {
    RoundTrip<SoundSettingsScript>(AudioGroupSettings::FX, "sound", {AudioGroupSettings::VOICE, 3});
    EXPECT_FLOAT_EQ(Music()->Volume(), 1.0f) << "the music is left alone";
}

// Runs the same steps for both scripts. Each pass covers a missing preference first and a stored
// zero second, and both must end at DEFAULT_UNMUTE_VOLUME.
TEST_F(Settings, UnmutingWithNothingStoredGivesAnAudibleVolume) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "music" : "sound");
        // Clears what an earlier pass stored, so the first unmute below really finds no value
        // under its key.
        Engine::PlayerPrefs::DeleteAll();
        Engine::UI::Slider* slider = nullptr;
        Engine::UI::Image* button = nullptr;
        // Held through the base type, because PressMute is called the same way on both scripts.
        // The concrete type matters just for MakePanel, which picks the fields to fill from it.
        VolumeSettingsScript* script = nullptr;
        const int group = music ? AudioGroupSettings::MUSIC : AudioGroupSettings::FX;
        // The group is silent before the panel opens, so the script starts with the off sprite and
        // the first press is an unmute, not a mute.
        Group(group)->SetVolume(0.0f);
        if (music) script = MakePanel<MusicSettingsScript>(slider, button);
        else script = MakePanel<SoundSettingsScript>(slider, button);
        EXPECT_EQ(button->sprite(), off);
        script->PressMute();
        EXPECT_FLOAT_EQ(Group(group)->Volume(), VolumeSettingsScript::DEFAULT_UNMUTE_VOLUME);
        EXPECT_GT(Group(group)->Volume(), 0.0f);
        EXPECT_FLOAT_EQ(slider->value(), VolumeSettingsScript::DEFAULT_UNMUTE_VOLUME);
        EXPECT_EQ(button->sprite(), on);
        // Written straight to the preferences because the slider and mute never store a zero
        // themselves. Of the two presses that follow, the first mutes and the second unmutes,
        // finds the 0 and falls back to the default.
        Engine::PlayerPrefs::SetFloat(music ? "music" : "sound", 0.0f);  // a stored zero is no volume either
        script->PressMute();
        script->PressMute();
        EXPECT_FLOAT_EQ(Group(group)->Volume(), VolumeSettingsScript::DEFAULT_UNMUTE_VOLUME);
    }
}

// The corrector works while its object is active: it remembers the current volume, lowers it, and
// puts it back when switched off. Here 0.8 drops to 0.4 and returns to 0.8.
TEST_F(Settings, TheCorrectorDipsTheMusicWhileOn) {
    Music()->SetVolume(0.8f);
    auto* go = Engine::GameObject::Create("dip");
    // The object is already active, so the dip happens during AddComponent. The music volume must
    // therefore be set beforehand, or m_StartVolume would hold another value.
    auto* dip = go->AddComponent<MusicVolumeCorrector>();
    EXPECT_FLOAT_EQ(dip->m_StartVolume, 0.8f);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.4f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.8f);
}

// Close switches off the game object that carries the script, so the check reads activeSelf on
// that object.
TEST_F(Settings, ThePanelClosesItself) {
    auto* go = Engine::GameObject::Create("panel");
    go->AddComponent<SettingsPanelScript>()->Close();
    EXPECT_FALSE(go->activeSelf());
}

// ---- PlaySound and PlaySoundOnEnable ------------------------------------------------------------

class Sounds : public ShellTest::ShellAudioTest {
protected:
    // The base SetUp runs first because Clip adds to the audio setup it prepares. The clips last
    // 0.5, 1 and 2 seconds; "hello" and "other", registered with true, are the ones the tests play
    // as voices.
    void SetUp() override {
        ShellAudioTest::SetUp();
        Clip("ding", 0.5f);
        Clip("hello", 1.0f, true);
        Clip("other", 2.0f, true);
    }
    // Hands back the component and, through go, its inactive object. The test sets the fields
    // first and then activates the object, which is what starts the sound.
    template <class T>
    static T* Make(Engine::GameObject*& go) {
        go = Engine::GameObject::Create("sound");
        go->SetActive(false);
        return go->AddComponent<T>();
    }
};

// A one-shot sound must raise m_OnComplete exactly once, and a looping one not at all, even when
// it is stopped by switching its object off.
TEST_F(Sounds, PlaySoundRaisesItsEventAtANaturalEndOnlyWhenNotLooping) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Engine::GameObject* go = nullptr;
        auto* sound = Make<PlaySound>(go);
        sound->m_SoundName = "ding";
        sound->m_Loop = loop;
        sound->m_Delay = 0.25f;
        int completed = 0;
        sound->m_OnComplete.AddListener([&] { ++completed; });
        go->SetActive(true);
        EXPECT_TRUE(sound->playingSound().IsLive());
        // Delay and clip together take 0.25 + 0.5 = 0.75 s. The next test passes 1.0 s within ten
        // steps, so sixteen are well beyond the end and the looping sound has had time to wrap
        // around.
        Step(16);
        EXPECT_EQ(completed, loop ? 0 : 1);
        EXPECT_EQ(sound->playingSound().IsLive(), loop);
        go->SetActive(false);
        EXPECT_FALSE(sound->playingSound().IsLive()) << "switching off stops it";
        // Gives a late event the chance to show up. Being stopped is not a natural end, so the
        // looping pass must still count 0 and the one-shot pass must stay at 1.
        Step(2);
        EXPECT_EQ(completed, loop ? 0 : 1);
    }
}

TEST_F(Sounds, PlaySoundWaitsItsDelayInItsGroup) {
    Engine::GameObject* go = nullptr;
    auto* sound = Make<PlaySound>(go);
    sound->m_SoundName = "ding";
    sound->m_StreamGroup = AudioGroupSettings::VOICE;
    sound->m_Delay = 0.5f;
    go->SetActive(true);
    // The sound is registered in the VOICE group as soon as the object is switched on, so the
    // group finds it during the silent delay. Equals compares the handle from the group with the
    // one PlaySound keeps.
    EXPECT_TRUE(Group(AudioGroupSettings::VOICE)->GetPlaying("ding").Equals(sound->playingSound()));
    // Delay plus clip make 1.0 s. Seven steps stop short of that and three more pass it, so a
    // sound that ignored its delay would already be dead at the first check.
    Step(7);
    EXPECT_TRUE(sound->playingSound().IsLive()) << "0.5 s of silence, then 0.5 s of sound";
    Step(3);
    EXPECT_FALSE(sound->playingSound().IsLive());
}

TEST_F(Sounds, AVoiceOnEnableStopsEveryVoiceWhenSwitchedOff) {
    // This clip lasts 2 s and no step is taken in this test, so if the handle dies, something
    // stopped it; it cannot have run out.
    auto other = Zelq::Audio::AudioControllerBase::PlayVoice("other");
    Engine::GameObject* go = nullptr;
    auto* voice = Make<PlaySoundOnEnable>(go);
    // With one name in the list the pick is certain, so the test does not depend on the random
    // state.
    voice->Sounds = {"hello"};
    go->SetActive(true);
    EXPECT_FALSE(other.IsLive()) << "a picked voice first stops the others";
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("hello"));
    go->SetActive(false);
    EXPECT_FALSE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("hello"));

    auto unrelated = Zelq::Audio::AudioControllerBase::PlayVoice("other");
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_FALSE(unrelated.IsLive()) << "switching off stops voices it did not start too";
}

// Three cases share one component: a name with no clip, an empty list, and a delayed start. The
// object is switched off between them because each case begins when it is enabled.
TEST_F(Sounds, AVoiceOnEnableSkipsMissingVoicesLogsAnEmptyListAndCanWait) {
    auto other = Zelq::Audio::AudioControllerBase::PlayVoice("other");
    Engine::GameObject* go = nullptr;
    auto* voice = Make<PlaySoundOnEnable>(go);
    voice->Sounds = {"no such voice"};
    go->SetActive(true);
    EXPECT_TRUE(other.IsLive()) << "a missing voice is skipped and stops nothing";
    // Comes after the check on other, since switching off stops running voices as well and would
    // hide whether the missing name had done so.
    go->SetActive(false);

    voice->Sounds.clear();
    // With the list empty, SoundId is what identifies the component in the log, so the check looks
    // for that text.
    voice->SoundId = "album-greeting";
    go->SetActive(true);
    EXPECT_TRUE(Logs().Contains("album-greeting"));
    go->SetActive(false);

    Engine::GameObject::Create("invoke")->AddComponent<CustomInvoke>();
    voice->Sounds = {"hello"};
    voice->DelayedStart = true;
    voice->PlaySoundDelay = 0.25f;
    go->SetActive(true);
    // Enabling alone must not start the voice when DelayedStart is set. The three steps that
    // follow are enough to pass the 0.25 s delay.
    EXPECT_FALSE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("hello"));
    Step(3);
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("hello"));
}

}  // namespace
