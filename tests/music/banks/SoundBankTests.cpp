// Sound banks: loading a bank into the keys, the bank files, and the clips the sound-bank tool
// rendered for them (every tone there, trimmed, one loudness).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "music/MusicTestKit.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "soundbank/Loudness.h"

namespace {
using MusicBubbleGame::MusicInstrument;
using MusicTest::Note;
using MusicTest::NoteClip;
using MusicTest::Tone;

class SoundBanks : public MusicTest::InstrumentTest {
protected:
    // Builds a bank in memory, with no file behind it. Entries keep their order and may repeat a
    // tone, which the first-clip-wins check relies on. The clips are told apart by name alone, as
    // their samples are identical.
    static std::shared_ptr<MusicInstrument> Bank(float volume, std::vector<std::pair<Tone, std::string>> entries) {
        auto bank = std::make_shared<MusicInstrument>();
        bank->m_MaxVolume = volume;
        for (auto& [tone, clip] : entries) bank->m_Notes.push_back({tone, NoteClip(clip, 0.1f), nullptr});
        return bank;
    }
    static std::string ClipOf(const MusicTest::NoteInput* key) { return key->LongHelper()->AudioClip->name(); }
};

TEST_F(SoundBanks, TheSetterGivesEachKeyTheFirstClipOfItsToneAndTheBanksVolume) {
    auto* c = MakeKey(Tone(Note::C, 4), 0);
    auto* alsoC = MakeKey(Tone(Note::C, 4), 1);
    auto* d = MakeKey(Tone(Note::D, 4), 2);
    auto* setter = c->gameObject()->AddComponent<MusicalInstruments::InstrumentSoundSetter>();
    setter->m_NoteInputs = {c, alsoC, d};
    // C4 is listed twice, and both C4 keys must get "piano C4", not "second C4". The bells have no
    // C4 but do have a C5 that no key plays.
    auto piano = Bank(0.7f, {{Tone(Note::C, 4), "piano C4"}, {Tone(Note::C, 4), "second C4"}, {Tone(Note::D, 4), "piano D4"}});
    auto bells = Bank(0.4f, {{Tone(Note::D, 4), "bells D4"}, {Tone(Note::C, 5), "bells C5"}});

    setter->SetMusicInstrument(piano);
    EXPECT_EQ(ClipOf(c), "note C4") << "setting the bank alone changes no key";
    setter->SetSounds();
    EXPECT_EQ(ClipOf(c), "piano C4");
    EXPECT_EQ(ClipOf(alsoC), "piano C4");
    EXPECT_EQ(ClipOf(d), "piano D4");
    EXPECT_FLOAT_EQ(d->LongHelper()->MaxVolume, 0.7f);

    // A bank without C4: those keys keep their sound, the others still switch.
    setter->SetMusicInstrument(bells);
    setter->SetSounds();
    // Clip and volume go together: a key that finds no clip also keeps the old bank's 0.7 instead
    // of taking 0.4 for a piano sound.
    EXPECT_EQ(ClipOf(c), "piano C4");
    EXPECT_FLOAT_EQ(c->LongHelper()->MaxVolume, 0.7f);
    EXPECT_EQ(ClipOf(d), "bells D4");
    EXPECT_FLOAT_EQ(d->LongHelper()->MaxVolume, 0.4f);
    // The bank has no path to report, so the message names it as made in code.
    EXPECT_TRUE(Logs().Contains("Music: sound bank (made in code) has no C4; the key keeps its sound"));

    setter->SetMusicInstrument(piano);
    setter->SetSounds();
    EXPECT_EQ(ClipOf(d), "piano D4");
    EXPECT_FLOAT_EQ(d->LongHelper()->MaxVolume, 0.7f);
    EXPECT_EQ(d->EndingHelper()->AudioClip, nullptr) << "the ending player is not touched";
}

// The three tones take three different paths: C4 has a file, Q9 cannot be read as a tone, and D4
// is a proper tone whose clip is absent. One note is left, and each of the other two is logged
// with its own reason.
TEST_F(SoundBanks, ABankFileLeavesOutTonesItHasNoClipForAndIsLoadedOnce) {
    ZelqTest::TempFolder root;
    std::filesystem::create_directories(root.path() / "Instruments");
    std::ofstream(root.path() / "Instruments/Test.json")
        << R"({ "instrument": "Bells", "maxVolume": 0.5, "clip": "Sounds/Test/Bell {tone}", "tones": ["C4", "Q9", "D4"] })";
    std::filesystem::create_directories(root.path() / "Sounds/Test");
    // The copy must come before SetRoot, since Root() is still needed here to find the real sound.
    // What it sounds like does not matter, just that a clip exists under the name the {tone}
    // pattern gives for C4.
    std::filesystem::copy_file(Engine::Resources::Root() / "Sounds/NonLanguage/pop 1.wav",
                               root.path() / "Sounds/Test/Bell C4.wav");
    Engine::Resources::SetRoot(root.path());

    auto bank = MusicInstrument::Load("Instruments/Test");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->Instrument(), MusicInstrument::Instruments::Bells);
    EXPECT_FLOAT_EQ(bank->MaxVolume(), 0.5f);
    ASSERT_EQ(bank->Notes().size(), 1u);
    EXPECT_EQ(bank->Notes()[0].Tone(), Tone(Note::C, 4));
    EXPECT_TRUE(Logs().Contains("\"Q9\" is not a tone like C4; left out"));
    EXPECT_TRUE(
        Logs().Contains("Music: sound bank Instruments/Test: no clip Sounds/Test/Bell D4 for D4; its keys keep their sound"));
    // This compares shared pointers, so an equal bank read a second time from the file would fail.
    EXPECT_EQ(MusicInstrument::Load("Instruments/Test"), bank);
    EXPECT_EQ(MusicInstrument::Load("Instruments/Nothing"), nullptr);
    EXPECT_TRUE(Logs().Contains("Music: no sound bank Instruments/Nothing"));
}

// A sine of amplitude 1 has a mean square of 0.5, and 10 log10(0.5) is -3.01. Stereo carries the
// same wave in both interleaved channels; their powers add to 1, which gives 0, whereas averaging
// the channels would give -3 again.
TEST(LoudnessMeter, ReadsAFullScaleSineAsMinusThreeAndAddsUpChannels) {
    std::vector<float> mono(48000), stereo(96000);
    for (size_t i = 0; i < mono.size(); ++i) {
        mono[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 997.0 * static_cast<double>(i) / 48000));
        stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    }
    EXPECT_NEAR(ZelqTools::MaxMomentaryLoudness(mono, 1), -3.01, 0.05);
    EXPECT_NEAR(ZelqTools::MaxMomentaryLoudness(stereo, 2), -0.0, 0.05);
    // Silence has no power to take a logarithm of, so the result is infinite rather than a very
    // low number.
    EXPECT_TRUE(std::isinf(ZelqTools::MaxMomentaryLoudness(std::vector<float>(4800, 0.0f), 1)));
}

// Every bank file's tones have a rendered clip, at 48 kHz, starting at the note's onset, ending in
// silence, and all at the bank's loudness.
class RenderedBanks : public ZelqTest::EngineTest {};

TEST_F(RenderedBanks, EveryToneHasATrimmedClipAtOneLoudness) {
    const auto folder = Engine::Resources::Root() / "Instruments";
    int banks = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        // Banks are loaded by a path relative to the resource root and without the extension, so
        // the stem is used.
        const std::string path = "Instruments/" + file.path().stem().string();
        SCOPED_TRACE(path);
        const auto json = Engine::Resources::LoadJson(path);
        ASSERT_TRUE(json);
        auto bank = MusicInstrument::Load(path);
        ASSERT_TRUE(bank);
        // The skip returns from the whole test, so the first bank without notes ends the run and
        // later files are not looked at.
        if (bank->Notes().empty()) GTEST_SKIP() << "the instrument notes are not rendered (no FluidSynth)";
        // Loading leaves out tones it cannot read or has no clip for, so equal counts show that
        // none was dropped.
        ASSERT_EQ(bank->Notes().size(), (*json)["tones"].size()) << "a clip for every tone";
        // A bank file that gives no render loudness is held to -20.
        const double target = json->value("render", nlohmann::json::object()).value("loudness", -20.0);
        for (const auto& note : bank->Notes()) {
            const auto& clip = *note.LongToneAudio();
            SCOPED_TRACE(clip.name());
            EXPECT_EQ(clip.frequency(), 48000);
            const auto data = clip.data();
            const size_t channels = static_cast<size_t>(clip.channels());
            EXPECT_NEAR(ZelqTools::MaxMomentaryLoudness(data, clip.channels()), target, 0.5);
            // The onset within the first 10 ms, silence at the very end.
            float start = 0, end = 0;
            // Samples are interleaved, so frame counts are multiplied by the channels: 480 frames
            // are 10 ms at 48 kHz, or 960 values in stereo. The loop below takes the last 48
            // frames, 1 ms. Both index the data directly and need a clip of at least 480 frames.
            for (size_t i = 0; i < 480 * channels; ++i) start = std::max(start, std::fabs(data[i]));
            for (size_t i = data.size() - 48 * channels; i < data.size(); ++i) end = std::max(end, std::fabs(data[i]));
            EXPECT_GT(start, 0.01f);
            EXPECT_LT(end, 0.005f);
        }
        ++banks;
    }
    // Without a minimum count, a folder holding no bank files would pass with nothing checked.
    EXPECT_GE(banks, 2) << "the piano and the xylophone";
}

}  // namespace
