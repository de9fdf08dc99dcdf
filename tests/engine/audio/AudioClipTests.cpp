/*
 * Feeds sound bytes made at test time to AudioClip and checks the samples, the shape and the
 * errors that come out. Decode takes bytes from memory, Create takes finished float samples, and
 * Load finds a file under the Resources root and decodes it. A refused input gives a null clip and
 * one logged error, while a path that finds nothing gives null without a message. The tests that
 * count log entries rely on starting with an empty log.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "support/EngineTest.h"
#include "support/AudioClips.h"

// POSIX has the program declare this itself; it hands the current environment to the spawned
// process.
extern char** environ;

namespace {

using Engine::AudioClip;
using ZelqTest::MakeWav;
using ZelqTest::Sine;

class AudioClipTest : public ZelqTest::EngineTest {};

// Creates the missing parent folders first, because opening an ofstream does not.
void WriteFile(const std::filesystem::path& p, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with arguments, without a shell; the exit status, or -1 when it could not start.
int RunProgram(std::vector<std::string> args) {
    // The pointers refer to the strings in args, which is taken by value so that they are writable
    // and outlive the call. The list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number directly and searches PATH for the program.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and counts as -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sums in double, so that thousands of small squares don't lose precision. An empty span gives 0
// instead of a division by zero.
float Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// One format to encode and decode again. The tolerance follows the size of a sample step: 8 bits
// have steps of 1/128, about 0.008, hence 0.01, while 16 bits have steps of about 0.00003.
struct WavCase {
    const char* label;
    int channels;
    int frequency;
    int bits;
    float tolerance;  // quantisation of the format
};

TEST_F(AudioClipTest, DecodesWavFormatsToFloatAtTheirOwnRateAndChannels) {
    const WavCase cases[] = {
        {"16-bit mono 44.1 kHz", 1, 44100, 16, 1e-4f},
        {"16-bit stereo 22.05 kHz", 2, 22050, 16, 1e-4f},
        {"8-bit mono 8 kHz", 1, 8000, 8, 1.0f / 100.0f},
        {"float stereo 48 kHz", 2, 48000, 32, 1e-7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A tenth of a second: 4410 frames at 44100 Hz, or 800 at 8000 Hz.
        const int frames = c.frequency / 10;
        std::vector<float> samples = Sine(frames, c.channels, c.frequency, 440.0f, 0.5f);
        if (c.channels == 2)
            for (size_t i = 1; i < samples.size(); i += 2) samples[i] = -0.25f;  // tell right from left
        auto wav = MakeWav(c.channels, c.frequency, c.bits, samples);
        auto clip = AudioClip::Decode("tone", wav);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "tone");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), frames);
        EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
        // Samples are interleaved, so data holds frames times channels: 2205 stereo frames are
        // 4410 values.
        ASSERT_EQ(clip->data().size(), samples.size());
        float worst = 0;
        for (size_t i = 0; i < samples.size(); ++i) worst = std::max(worst, std::abs(clip->data()[i] - samples[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(AudioClipTest, BadBytesLogAnErrorAndAnswerNull) {
    std::vector<uint8_t> garbage(64, 0x5a);
    auto wav = MakeWav(1, 48000, 16, Sine(100, 1, 48000, 440, 0.5f));
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 20);  // header cut inside "fmt "
    // Starts with the Ogg signature, so it is taken for Ogg and fails there with its own message
    // instead of the "neither" one.
    std::vector<uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
    EXPECT_FALSE(AudioClip::Decode("garbage", garbage));
    EXPECT_FALSE(AudioClip::Decode("truncated", truncated));
    EXPECT_FALSE(AudioClip::Decode("broken", brokenOgg));
    EXPECT_FALSE(AudioClip::Decode("empty", {}));
    EXPECT_TRUE(Logs().Contains("Audio: can not decode garbage: neither WAV nor Ogg Vorbis"));
    EXPECT_TRUE(Logs().Contains("Audio: can not decode truncated"));
    EXPECT_TRUE(Logs().Contains("Audio: can not decode broken: not a Vorbis stream"));
    // The empty input logs an error as well, which makes four.
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 4);
}

// A RIFF WAVE file of one format chunk and one data chunk, whose declared data size may lie.
std::vector<uint8_t> RawWav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<uint8_t> data,
                            std::optional<uint32_t> declared = std::nullopt) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian: the low byte goes first, and the cast drops the higher bits.
    auto u16 = [&](uint32_t v) { out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    auto tag4 = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // Bytes in one frame: 2 channels of 16 bits give 4. The lower bound of 8 bits keeps a sample
    // from counting as zero bytes.
    const uint16_t block = static_cast<uint16_t>(channels * std::max<uint16_t>(bits, 8) / 8);
    // 36 is what follows the RIFF size field apart from the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header.
    tag4("RIFF"), u32(static_cast<uint32_t>(36 + data.size())), tag4("WAVE");
    tag4("fmt "), u32(16), u16(tag), u16(channels), u32(rate), u32(rate * block), u16(block), u16(bits);
    // Only this field can be made to lie; the RIFF size above stays true to the bytes written.
    tag4("data"), u32(declared.value_or(static_cast<uint32_t>(data.size())));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST_F(AudioClipTest, WavChunksAreCheckedAgainstTheBytesGivenBeforeDecoding) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    std::vector<uint8_t> some(128, 0x40);
    // The first case has 1 byte where a frame needs 4. The last claims 0xFFFFFFF0 bytes, which is
    // the 4294967280 in the message, but carries 128.
    const Case cases[] = {
        {"under one frame", RawWav(1, 2, 22050, 16, {0x01}), "the data chunk holds less than one frame"},
        {"mu-law, empty", RawWav(7, 1, 8000, 8, {}), "the data chunk holds less than one frame"},
        {"4 GB claimed", RawWav(1, 2, 44100, 16, some, 0xFFFFFFF0u),
         "the data chunk claims 4294967280 bytes, the file holds 128"},
    };
    for (const auto& c : cases) {
        Logs().Clear();
        EXPECT_FALSE(AudioClip::Decode("bad", c.bytes)) << c.label;
        EXPECT_TRUE(Logs().Contains(std::string("Audio: can not decode bad: ") + c.why)) << c.label;
    }
    // The same format with 128 bytes decodes, so the empty case above was refused for its size and
    // not for its encoding.
    EXPECT_TRUE(AudioClip::Decode("fine", RawWav(7, 1, 8000, 8, some))) << "a sound mu-law clip still decodes";
}

TEST_F(AudioClipTest, CreateCopiesGeneratedSamplesAndRejectsBadShapes) {
    std::vector<float> samples = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    auto clip = AudioClip::Create("gen", 3, 2, 24000, samples);
    ASSERT_TRUE(clip);
    samples[0] = 9;  // the clip holds its own copy
    EXPECT_EQ(clip->data()[0], 0.1f);
    EXPECT_EQ(clip->samples(), 3);
    // Length counts frames, not values: the 6 floats are 3 stereo frames.
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 24000.0f);

    EXPECT_FALSE(AudioClip::Create("few", 4, 2, 24000, samples));  // needs 8 samples
    EXPECT_FALSE(AudioClip::Create("zero", 0, 1, 24000, samples));
    EXPECT_FALSE(AudioClip::Create("chans", 1, 9, 24000, samples));
    EXPECT_FALSE(AudioClip::Create("rate", 1, 1, 10, samples));
    EXPECT_TRUE(Logs().Contains("Audio: can not create clip few: fewer samples than frames"));
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 4);
}

TEST_F(AudioClipTest, LoadFindsSoundsByResourcePathAndMissingIsQuietlyNull) {
    ZelqTest::TempFolder root;
    Engine::Resources::SetRoot(root.path());
    WriteFile(root.path() / "Sounds/NonLanguage/Button - Click.wav", MakeWav(1, 48000, 16, Sine(480, 1, 48000, 880, 0.3f)));

    // The path has no extension, and the clip is named after its last part.
    auto clip = AudioClip::Load("Sounds/NonLanguage/Button - Click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Button - Click");
    EXPECT_EQ(clip->samples(), 480);

    EXPECT_FALSE(AudioClip::Load("Sounds/NonLanguage/Nothing"));
    // A path that climbs out of the root finds nothing and, like a missing sound, leaves no log
    // entry.
    EXPECT_FALSE(AudioClip::Load("../outside"));
    EXPECT_EQ(Logs().Entries().size(), 0u);

    // Here the file exists but can't be decoded, so Load reports an error instead of staying
    // quiet.
    WriteFile(root.path() / "Sounds/bad.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3});
    EXPECT_FALSE(AudioClip::Load("Sounds/bad"));
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 1);
}

// Ogg files come from sox at test time: the test program does not link an encoder.
TEST_F(AudioClipTest, DecodesOggVorbisFromFileAndMemory) {
    ZelqTest::TempFolder dir;
    const int frames = 24000;  // half a second
    auto wavPath = dir.path() / "tone.wav";
    auto oggPath = dir.path() / "Sounds/tone.ogg";
    std::filesystem::create_directories(oggPath.parent_path());
    WriteFile(wavPath, MakeWav(2, 48000, 16, Sine(frames, 2, 48000, 440.0f, 0.5f)));
    // Any result but 0 skips the test, whether sox is absent or can't write this format.
    if (RunProgram({"sox", wavPath.string(), oggPath.string()}) != 0)
        GTEST_SKIP() << "sox with Ogg Vorbis support is not installed; Ogg decoding is not tested here";

    auto bytes = ReadFile(oggPath);
    auto fromMemory = AudioClip::Decode("tone", bytes);
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->channels(), 2);
    EXPECT_EQ(fromMemory->frequency(), 48000);
    EXPECT_EQ(fromMemory->samples(), frames);  // Vorbis keeps the exact length
    // A 0.5 sine has an RMS of 0.354; the lossy codec keeps it close.
    EXPECT_NEAR(Rms(fromMemory->data()), 0.3536f, 0.01f);

    Engine::Resources::SetRoot(dir.path());
    // The WAV source lies outside Sounds, so only the Ogg file can answer this path.
    auto loaded = AudioClip::Load("Sounds/tone");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "tone");
    EXPECT_EQ(loaded->samples(), frames);
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 0);
}

}  // namespace
