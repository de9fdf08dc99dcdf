// Renders instrument notes, effects and short tunes from a General MIDI sound font at build time,
// one Ogg Vorbis clip at 48 kHz per tone (or per score), each trimmed to its onset, given a short
// release and normalised to one loudness. The program plays the clips through its own mixer and
// never links FluidSynth.
//
// Usage: zelq_bank_tool --font <file.sf2> --resources <folder> [--stamp <file>] <job.json>...
//
// A job file holds one job or an array of jobs. A job is a bank (one clip per tone) or a score
// (one clip from timed notes):
//   { "clip": "Sounds/Instruments/Piano/Piano {tone}",   resource path without extension;
//                                                        {tone} is the tone's name, {midi} its key
//     "tones": [ "C4", "D4", { "tone": "Kick", "midi": 36 }, "42" ],
//     "score": [ { "at": 0, "length": 0.2, "tone": "G4", "velocity": 100, "program": 56,
//                  "percussion": false } ],             (a score instead of tones; "clip" has no {tone};
//                                                        a percussion note's program is its drum kit)
//     "render": { "program": 0,        General MIDI program 0..127 (a score's default)
//                 "bank": 0,           sound font bank (percussion uses 128)
//                 "percussion": false, play on the drum channel
//                 "velocity": 100,     1..127
//                 "hold": 1.5,         seconds a tone's key is held
//                 "tail": 0.3,         seconds kept after the key is let go, faded out to silence
//                 "loudness": -20,     LUFS every clip is brought to (maximum momentary loudness)
//                 "channels": 2,       1 or 2
//                 "quality": 0.5,      Ogg Vorbis quality -0.1..1
//                 "reverb": 0,         0..1 of the font's reverb; 0 keeps notes dry
//                 "onset": 40 } }      dB below the peak where a clip begins; a slow attack (flute,
//                                      bowed strings) begins nearer its full sound with 20
// Bank files are the program's own sound banks (content/Resources/Instruments), which carry more
// keys ("instrument", "maxVolume") that the tool passes over.
// Tone names: a letter C..B, an optional '#' or 'b', an octave (-1..9), middle C being C4 (MIDI
// key 60); or a MIDI key number.
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/SoundFiles.h"
#include "soundbank/Loudness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int RATE = ZelqTools::LOUDNESS_RATE;
constexpr int DRUM_CHANNEL = 9;
constexpr float PEAK_LIMIT = 0.97f;  // no clip may peak above this after its gain

struct Render {
    int program = 0;
    int bank = 0;
    bool percussion = false;
    int velocity = 100;
    double hold = 1.5;
    double tail = 0.3;
    double loudness = -20;
    int channels = 2;
    float quality = 0.5f;
    double reverb = 0;
    double onset = 40;
};

struct Tone {
    std::string name;
    int midi = 60;
};

struct ScoreNote {
    double at = 0, length = 0.25;
    int midi = 60;
    int velocity = 100;
    int program = 0;
    bool percussion = false;
};

struct Job {
    std::string source;  // file, for messages
    std::string clip;
    std::vector<Tone> tones;
    std::vector<ScoreNote> score;
    Render render;
};

std::optional<int> ParseTone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        const int key = std::atoi(text.c_str());
        if (key >= 0 && key <= 127) return key;
        return std::nullopt;
    }
    static const std::map<char, int> STEPS{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    auto step = STEPS.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    if (step == STEPS.end()) return std::nullopt;
    size_t at = 1;
    int accidental = 0;
    if (at < text.size() && text[at] == '#') accidental = 1, ++at;
    else if (at < text.size() && text[at] == 'b') accidental = -1, ++at;
    if (at >= text.size()) return std::nullopt;
    char* end = nullptr;
    const long octave = std::strtol(text.c_str() + at, &end, 10);
    if (*end != '\0' || octave < -1 || octave > 9) return std::nullopt;
    const int key = 12 * (static_cast<int>(octave) + 1) + step->second + accidental;
    if (key < 0 || key > 127) return std::nullopt;
    return key;
}

bool Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "banks: %s: %s\n", where.c_str(), what.c_str());
    return false;
}

bool ReadRender(const json& j, Render& r) {
    if (!j.is_object()) return true;
    r.program = std::clamp(j.value("program", r.program), 0, 127);
    r.bank = std::clamp(j.value("bank", r.bank), 0, 128);
    r.percussion = j.value("percussion", r.percussion);
    r.velocity = std::clamp(j.value("velocity", r.velocity), 1, 127);
    r.hold = std::max(0.01, j.value("hold", r.hold));
    r.tail = std::max(0.01, j.value("tail", r.tail));
    r.loudness = j.value("loudness", r.loudness);
    r.channels = std::clamp(j.value("channels", r.channels), 1, 2);
    r.quality = std::clamp(j.value("quality", r.quality), -0.1f, 1.0f);
    r.reverb = std::clamp(j.value("reverb", r.reverb), 0.0, 1.0);
    r.onset = std::clamp(j.value("onset", r.onset), 6.0, 60.0);
    return true;
}

bool ReadJob(const json& j, const std::string& source, std::vector<Job>& jobs) {
    if (!j.is_object()) return Fail(source, "a job must be an object");
    Job job;
    job.source = source;
    job.clip = j.value("clip", std::string());
    if (job.clip.empty()) return Fail(source, "a job needs a \"clip\" path");
    ReadRender(j.value("render", json::object()), job.render);
    if (j.contains("tones")) {
        if (job.clip.find("{tone}") == std::string::npos && job.clip.find("{midi}") == std::string::npos)
            return Fail(source, "a bank's \"clip\" needs {tone} or {midi} in it");
        for (const auto& t : j["tones"]) {
            Tone tone;
            if (t.is_string()) {
                tone.name = t.get<std::string>();
                auto key = ParseTone(tone.name);
                if (!key) return Fail(source, "not a tone: " + tone.name);
                tone.midi = *key;
            } else if (t.is_object()) {
                tone.name = t.value("tone", std::string());
                tone.midi = t.value("midi", -1);
                if (tone.midi < 0) {
                    auto key = ParseTone(tone.name);
                    if (!key) return Fail(source, "not a tone: " + tone.name);
                    tone.midi = *key;
                }
                if (tone.name.empty()) tone.name = std::to_string(tone.midi);
                if (tone.midi > 127) return Fail(source, "a MIDI key above 127: " + tone.name);
            } else {
                return Fail(source, "a tone is a name or an object");
            }
            job.tones.push_back(tone);
        }
        if (job.tones.empty()) return Fail(source, "a bank without tones");
    } else if (j.contains("score")) {
        for (const auto& n : j["score"]) {
            ScoreNote note;
            note.at = std::max(0.0, n.value("at", 0.0));
            note.length = std::max(0.01, n.value("length", 0.25));
            const std::string name = n.value("tone", std::string());
            auto key = ParseTone(name);
            if (!key) return Fail(source, "not a tone: " + name);
            note.midi = *key;
            note.velocity = std::clamp(n.value("velocity", job.render.velocity), 1, 127);
            note.percussion = n.value("percussion", job.render.percussion);
            // For percussion the program is the drum kit (0, the standard kit, unless given).
            const int fallback = note.percussion == job.render.percussion ? job.render.program : 0;
            note.program = std::clamp(n.value("program", fallback), 0, 127);
            job.score.push_back(note);
        }
        if (job.score.empty()) return Fail(source, "a score without notes");
    } else {
        return Fail(source, "a job needs \"tones\" or \"score\"");
    }
    jobs.push_back(std::move(job));
    return true;
}

bool ReadJobs(const fs::path& file, std::vector<Job>& jobs) {
    std::ifstream in(file);
    if (!in) return Fail(file.string(), "can not be read");
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return Fail(file.string(), "is not JSON");
    if (j.is_array()) {
        for (const auto& one : j)
            if (!ReadJob(one, file.string(), jobs)) return false;
        return true;
    }
    return ReadJob(j, file.string(), jobs);
}

std::string Expand(std::string pattern, const Tone& tone) {
    auto replace = [&](const std::string& what, const std::string& with) {
        for (size_t at; (at = pattern.find(what)) != std::string::npos;) pattern.replace(at, what.size(), with);
    };
    replace("{tone}", tone.name);
    replace("{midi}", std::to_string(tone.midi));
    return pattern;
}

// ---- The synthesiser ----

class Synth {
public:
    explicit Synth(const fs::path& font) {
        m_Settings = new_fluid_settings();
        fluid_settings_setnum(m_Settings, "synth.sample-rate", RATE);
        fluid_settings_setnum(m_Settings, "synth.gain", 0.4);
        fluid_settings_setint(m_Settings, "synth.polyphony", 256);
        fluid_settings_setint(m_Settings, "synth.chorus.active", 0);
        m_Synth = new_fluid_synth(m_Settings);
        if (m_Synth) m_Font = fluid_synth_sfload(m_Synth, font.c_str(), 1);
    }
    ~Synth() {
        if (m_Synth) delete_fluid_synth(m_Synth);
        delete_fluid_settings(m_Settings);
    }
    Synth(const Synth&) = delete;  // one owner deletes the synthesiser
    Synth& operator=(const Synth&) = delete;
    [[nodiscard]] bool IsValid() const { return m_Synth && m_Font != FLUID_FAILED; }

    void Reset(const Render& r) {
        fluid_synth_system_reset(m_Synth);
        fluid_synth_reverb_on(m_Synth, -1, r.reverb > 0 ? 1 : 0);
        if (r.reverb > 0) fluid_synth_set_reverb_group_level(m_Synth, -1, r.reverb);
        m_Channels.clear();
        m_Next = 0;
    }
    // The channel that plays `program` (or the drum kit), choosing its preset on first use.
    int Channel(int program, int bank, bool percussion) {
        const int key = percussion ? -1 - program : program;
        if (auto it = m_Channels.find(key); it != m_Channels.end()) return it->second;
        int channel = DRUM_CHANNEL;
        if (!percussion) {
            if (m_Next == DRUM_CHANNEL) ++m_Next;
            channel = std::min(m_Next++, 15);
        }
        fluid_synth_program_select(m_Synth, channel, m_Font, percussion ? 128 : bank, program);
        m_Channels[key] = channel;
        return channel;
    }
    void NoteOn(int channel, int key, int velocity) { fluid_synth_noteon(m_Synth, channel, key, velocity); }
    void NoteOff(int channel, int key) { fluid_synth_noteoff(m_Synth, channel, key); }
    // Appends `frames` frames of interleaved stereo.
    void Write(std::vector<float>& out, size_t frames) {
        std::vector<float> left(frames), right(frames);
        fluid_synth_write_float(m_Synth, static_cast<int>(frames), left.data(), 0, 1, right.data(), 0, 1);
        for (size_t i = 0; i < frames; ++i) {
            out.push_back(left[i]);
            out.push_back(right[i]);
        }
    }

private:
    fluid_settings_t* m_Settings = nullptr;
    fluid_synth_t* m_Synth = nullptr;
    int m_Font = FLUID_FAILED;
    std::map<int, int> m_Channels;  // program (or -1 - kit for percussion) to channel
    int m_Next = 0;                 // the next melodic channel to hand out
};

size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * RATE)); }

// Plays timed notes and returns interleaved stereo, the tail after the last let-go included.
std::vector<float> RenderEvents(Synth& synth, const Render& r, std::vector<ScoreNote> notes) {
    struct Event {
        size_t frame;
        bool on;
        int channel, key, velocity;
    };
    synth.Reset(r);
    std::vector<Event> events;
    size_t end = 0;
    for (const auto& n : notes) {
        const int channel = synth.Channel(n.program, r.bank, n.percussion);
        events.push_back({Frames(n.at), true, channel, n.midi, n.velocity});
        events.push_back({Frames(n.at + n.length), false, channel, n.midi, 0});
        end = std::max(end, Frames(n.at + n.length));
    }
    // Offs before ons at the same frame, so a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : !a.on && b.on; });
    std::vector<float> out;
    out.reserve((end + Frames(r.tail)) * 2);
    size_t at = 0;
    for (const auto& e : events) {
        if (e.frame > at) synth.Write(out, e.frame - at), at = e.frame;
        if (e.on) synth.NoteOn(e.channel, e.key, e.velocity);
        else synth.NoteOff(e.channel, e.key);
    }
    synth.Write(out, end + Frames(r.tail) - at);
    return out;
}

// ---- Shaping ----

struct Shaped {
    std::vector<float> samples;  // interleaved, the job's channel count
    double gainDb = 0;
    bool limited = false;  // the peak held the clip below its loudness
};

float PeakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Trims the silence before the onset and after the sound has died away, fades the release from
// the moment the key is let go (`releaseFrame`) to silence, and brings it to the loudness.
std::optional<Shaped> Shape(std::vector<float> stereo, size_t releaseFrame, const Render& r) {
    const size_t frames = stereo.size() / 2;
    const float peak = PeakOf(stereo);
    if (frames == 0 || peak <= 0) return std::nullopt;
    auto frameLevel = [&](size_t i) { return std::max(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1])); };
    const float onset = peak * static_cast<float>(std::pow(10.0, -r.onset / 20));
    const float silence = peak * 0.001f;  // 60 dB below the peak
    size_t first = 0;
    while (first < frames && frameLevel(first) < onset) ++first;
    first -= std::min(first, Frames(0.002));  // 2 ms before the onset, so the attack is whole
    size_t last = frames;
    while (last > first + 1 && frameLevel(last - 1) < silence) --last;
    last = std::min(frames, last + Frames(0.01));
    // The release: from the let-go (or 10 ms before a natural end) down to nothing.
    const size_t fadeFrom = std::min(std::max(releaseFrame, first), last > Frames(0.01) ? last - Frames(0.01) : 0);
    const size_t count = last - first;
    const size_t ch = static_cast<size_t>(r.channels);
    Shaped shaped;
    shaped.samples.resize(count * ch);
    for (size_t i = 0; i < count; ++i) {
        const size_t f = first + i;
        float gain = 1.0f;
        if (f >= fadeFrom && last > fadeFrom) gain = static_cast<float>(last - f - 1) / static_cast<float>(last - fadeFrom);
        const float left = stereo[2 * f] * gain, right = stereo[2 * f + 1] * gain;
        if (ch == 1) shaped.samples[i] = 0.5f * (left + right);
        else shaped.samples[2 * i] = left, shaped.samples[2 * i + 1] = right;
    }
    const double loudness = ZelqTools::MaxMomentaryLoudness(shaped.samples, r.channels);
    if (!std::isfinite(loudness)) return std::nullopt;
    shaped.gainDb = r.loudness - loudness;
    float gain = static_cast<float>(std::pow(10.0, shaped.gainDb / 20.0));
    const float shapedPeak = PeakOf(shaped.samples);
    if (shapedPeak * gain > PEAK_LIMIT) {
        gain = PEAK_LIMIT / shapedPeak;
        shaped.limited = true;
    }
    for (float& v : shaped.samples) v *= gain;
    return shaped;
}

bool WriteClip(const fs::path& resources, const std::string& clip, const Shaped& shaped, const Render& r,
               std::vector<std::string>& written) {
    const fs::path file = resources / (clip + ".ogg");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Fail(clip, "can not make its folder: " + ec.message());
    if (!ZelqTools::WriteOgg(file, shaped.samples, r.channels, RATE, r.quality)) return Fail(clip, "can not be written");
    if (shaped.limited) std::fprintf(stderr, "banks: %s: held below its loudness so it does not clip\n", clip.c_str());
    written.push_back(clip);
    return true;
}

bool RunJob(Synth& synth, const Job& job, const fs::path& resources, std::vector<std::string>& written, double& seconds) {
    const Render& r = job.render;
    if (!job.score.empty()) {
        double releaseAt = 0;
        for (const auto& n : job.score) releaseAt = std::max(releaseAt, n.at + n.length);
        auto shaped = Shape(RenderEvents(synth, r, job.score), Frames(releaseAt), r);
        if (!shaped) return Fail(job.clip, "the sound font gave silence");
        seconds += static_cast<double>(shaped->samples.size()) / r.channels / RATE;
        return WriteClip(resources, job.clip, *shaped, r, written);
    }
    bool ok = true;
    for (const auto& tone : job.tones) {
        const std::string clip = Expand(job.clip, tone);
        ScoreNote note{.at = 0,
                       .length = r.hold,
                       .midi = tone.midi,
                       .velocity = r.velocity,
                       .program = r.program,
                       .percussion = r.percussion};
        auto shaped = Shape(RenderEvents(synth, r, {note}), Frames(r.hold), r);
        if (!shaped) {
            ok = Fail(clip, "the sound font gave silence for " + tone.name);
            continue;
        }
        seconds += static_cast<double>(shaped->samples.size()) / r.channels / RATE;
        ok = WriteClip(resources, clip, *shaped, r, written) && ok;
    }
    return ok;
}

void Quiet(int, const char*, void*) {}

}  // namespace

int Run(int argc, char** argv) {
    fs::path font, resources, stamp;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--font" || a == "--resources" || a == "--stamp") && i + 1 < argc) {
            (a == "--font" ? font : a == "--resources" ? resources : stamp) = argv[++i];
        } else if (a.starts_with("--")) {
            std::fprintf(stderr, "banks: unknown option %s\n", a.c_str());
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (font.empty() || resources.empty() || files.empty()) {
        std::fprintf(stderr, "usage: %s --font <file.sf2> --resources <folder> [--stamp <file>] <job.json>...\n", argv[0]);
        return 2;
    }
    std::vector<Job> jobs;
    for (const auto& f : files)
        if (!ReadJobs(f, jobs)) return 1;

    const auto started = std::chrono::steady_clock::now();
    fluid_set_log_function(FLUID_DBG, Quiet, nullptr);
    fluid_set_log_function(FLUID_INFO, Quiet, nullptr);
    Synth synth(font);
    if (!synth.IsValid()) {
        std::fprintf(stderr, "banks: can not load the sound font %s\n", font.c_str());
        return 1;
    }
    bool ok = true;
    std::vector<std::string> written;
    double seconds = 0;
    for (const auto& job : jobs) ok = RunJob(synth, job, resources, written, seconds) && ok;
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("banks: %zu clips, %.1f s of sound, rendered in %.2f s\n", written.size(), seconds, spent);
    if (!ok) return 1;
    if (!stamp.empty()) {
        std::ofstream out(stamp);
        for (const auto& w : written) out << w << '\n';
    }
    return 0;
}

int main(int argc, char** argv) {
    // A job file the tool cannot take (a bad path, a full disk) fails the build step with a reason.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "banks: %s\n", e.what());
        return 1;
    }
}
