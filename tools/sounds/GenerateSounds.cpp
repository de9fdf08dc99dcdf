// Synthesises the application's non-language sounds at build time, at 48 kHz mono.
//
// Usage: zelq_sound_tool <resources folder>
//
// Writes, under <resources folder>/Sounds/NonLanguage/:
//   "Button - Click.wav"   a short soft click for interface buttons
//   "pop 1.wav"            bubble pops, low, middle and high
//   "pop 2.wav"
//   "pop 3.wav"
//   "chimes2.wav"          a rising three-note bell chime (a picture is complete)
//   "bell 1.wav"           single soft bells, C6, E6 and G6 (a colour is chosen)
//   "bell 2.wav"
//   "bell 3.wav"
//   "bell1.wav"            one small bell (a maze cell lights up)
//   "puzzle 1.wav"         wooden clacks, low, middle and high (a jigsaw piece snaps home)
//   "puzzle 2.wav"
//   "puzzle 3.wav"
//   "bubble win.wav"       a quick happy run of bubbly notes (a jigsaw is done)
//   "roll.wav"             the colouring page's colour belt turning: a run of soft ticks
//   "scribble.wav"         its pencils and ink on paper; "swish.wav" its brush; "rub.wav" its eraser;
//   "hiss.wav"             its spray; "splash.wav" its bucket; "thump.wav" its stamps;
//   "twinkle.wav"          its magic wand; "confetti.wav" its confetti brush
//   "Hello3.<ext>"         background music loops, four seconds each, seamless
//   "Hello4.<ext>"
//   "Hello5.<ext>"
//   "intro_mus.<ext>"      a short opening jingle that does not loop
//   "Move.wav"             a card turning over: a soft flap
//   "Swish 1.wav"          a rising swish (every card turns face up)
//   "Swish 2.wav"          a falling swish (every card turns face down)
//   "Wick_bomb_2.wav"      a burning fuse's hiss and crackle, a seamless loop
//   "msfx_explosion_1_explode.wav"  a firework's boom with a crackling tail
//   "magic.wav"            a shimmer of high bells, a seamless loop (magic flying to its friends)
// <ext> is "ogg" when the build found libvorbisenc (ZELQ_HAVE_VORBISENC), else "wav".
//
// Everything is additive tones with envelopes and a little filtered noise; a fixed seed keeps
// the output identical from build to build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/SoundFiles.h"

namespace {

constexpr int RATE = 48000;
constexpr double TAU = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

// ---- Building blocks ----

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Noise {
    uint32_t state = 0x2545F491u;
    float Next() {  // -1..1, xorshift
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

struct Tone {
    double hz = 440;
    double seconds = 0.5;  // how long the note is held before its release
    float amplitude = 0.2f;
    double attack = 0.01;   // seconds
    double decay = 0.6;     // seconds for the level to fall to 1/e while held
    double release = 0.08;  // seconds of fade after the hold
    int harmonics = 4;      // partials at 1, 2, 3 ... times hz
    double rolloff = 2.0;   // partial k has 1 / k^rolloff of the level
};

// Adds a tone at `start` seconds. Writes past the end wrap round when `wrap` is set (loops).
void AddTone(Buffer& b, double start, const Tone& t, bool wrap) {
    const auto first = static_cast<long>(start * RATE);
    const auto count = static_cast<long>((t.seconds + t.release) * RATE);
    const auto size = static_cast<long>(b.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const double time = static_cast<double>(i) / RATE;
        double env = time < t.attack ? time / t.attack : std::exp(-(time - t.attack) / t.decay);
        if (time > t.seconds) env *= std::max(0.0, 1.0 - (time - t.seconds) / t.release);
        double s = 0;
        for (int k = 1; k <= t.harmonics; ++k) {
            if (t.hz * k > RATE * 0.45) break;
            s += std::sin(TAU * t.hz * k * time) / std::pow(k, t.rolloff);
        }
        b[static_cast<size_t>(at)] += static_cast<float>(s * env * t.amplitude);
    }
}

// Scales to a peak level and fades the first and last milliseconds of one-off sounds.
void Finish(Buffer& b, float peak, bool fadeEdges) {
    float most = 0;
    for (float v : b) most = std::max(most, std::abs(v));
    if (most > 0)
        for (float& v : b) v *= peak / most;
    if (!fadeEdges) return;
    const size_t fade = std::min<size_t>(b.size() / 4, RATE / 500);  // 2 ms
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// ---- Effects ----

Buffer Click() {
    Buffer b(static_cast<size_t>(RATE * 0.04));
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        low += 0.25f * (noise.Next() - low);  // soften the noise
        const double body = std::sin(TAU * 1600.0 * t) * std::exp(-t / 0.005);
        const double tick = low * std::exp(-t / 0.0015);
        b[i] = static_cast<float>(0.7 * body + 0.5 * tick);
    }
    Finish(b, 0.3f, true);
    return b;
}

// A bubble: a sine whose pitch rises as it dies away, with a tiny tick at the burst.
Buffer Pop(double baseHz) {
    Buffer b(static_cast<size_t>(RATE * 0.12));
    Noise noise;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double hz = baseHz * (1.0 + 6.0 * t);
        phase += TAU * hz / RATE;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.028);
        b[i] = static_cast<float>(std::sin(phase) * env + 0.15 * noise.Next() * std::exp(-t / 0.001));
    }
    Finish(b, 0.5f, true);
    return b;
}

// Bell partials (inharmonic) for three rising notes.
Buffer Chime() {
    Buffer b(static_cast<size_t>(RATE * 1.2));
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double levels[] = {1.0, 0.5, 0.35, 0.2, 0.12};
    const int notes[] = {88, 91, 96};  // E6 G6 C7
    for (int n = 0; n < 3; ++n)
        for (int p = 0; p < 5; ++p) {
            Tone t;
            t.hz = MidiToHz(notes[n]) * ratios[p];
            t.seconds = 1.2 - 0.12 * n - 0.1;
            t.release = 0.1;
            t.amplitude = static_cast<float>(levels[p]);
            t.attack = 0.002;
            t.decay = 0.5 / (1.0 + p);
            t.harmonics = 1;
            AddTone(b, 0.12 * n, t, false);
        }
    Finish(b, 0.5f, true);
    return b;
}

// One bell note: inharmonic partials, a quick strike and a long ring that dies away.
Buffer Bell(int midi) {
    Buffer b(static_cast<size_t>(RATE * 1.4));
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double levels[] = {1.0, 0.45, 0.3, 0.16, 0.08};
    for (int p = 0; p < 5; ++p) {
        Tone t;
        t.hz = MidiToHz(midi) * ratios[p];
        t.seconds = 1.25;
        t.release = 0.15;
        t.amplitude = static_cast<float>(levels[p]);
        t.attack = 0.003;
        t.decay = 0.7 / (1.0 + 0.8 * p);
        t.harmonics = 1;
        AddTone(b, 0.0, t, false);
    }
    Finish(b, 0.45f, true);
    return b;
}

// Noise through a one-pole low-pass (`smooth` 0..1, lower is darker) under an envelope.
Buffer ShapedNoise(double seconds, float smooth, uint32_t seed, const std::function<double(double t)>& envelope) {
    Buffer b(static_cast<size_t>(RATE * seconds));
    Noise noise;
    noise.state ^= seed;
    float low = 0, lower = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        low += smooth * (noise.Next() - low);
        lower += smooth * (low - lower);
        b[i] = static_cast<float>((low - lower) * envelope(t));  // the band between the two
    }
    return b;
}

// The belt's ratchet: eight ticks, each a short click.
Buffer Roll() {
    Buffer b(static_cast<size_t>(RATE * 0.32));
    for (int k = 0; k < 8; ++k) {
        const size_t at = static_cast<size_t>(RATE * 0.04 * k);
        for (size_t i = 0; i < static_cast<size_t>(RATE * 0.012) && at + i < b.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            b[at + i] += static_cast<float>(std::sin(TAU * (2200.0 - 60.0 * k) * t) * std::exp(-t / 0.002));
        }
    }
    Finish(b, 0.3f, true);
    return b;
}

Buffer Scribble() {  // graphite on paper: a scratchy band that wobbles with the hand
    Buffer b =
        ShapedNoise(0.6, 0.6f, 11, [](double t) { return (0.6 + 0.4 * std::sin(TAU * 7.0 * t)) * std::min(1.0, t / 0.03); });
    Finish(b, 0.22f, true);
    return b;
}

Buffer Swish() {  // a soft brush stroke that swells and fades
    Buffer b = ShapedNoise(0.55, 0.2f, 23, [](double t) { return std::sin(std::numbers::pi * t / 0.55); });
    Finish(b, 0.25f, true);
    return b;
}

Buffer Rub() {  // an eraser going to and fro
    Buffer b = ShapedNoise(0.5, 0.35f, 31, [](double t) { return 0.5 + 0.5 * std::sin(TAU * 9.0 * t); });
    Finish(b, 0.22f, true);
    return b;
}

Buffer Hiss() {  // a spray can
    Buffer b = ShapedNoise(0.5, 0.9f, 47, [](double t) { return std::min(1.0, t / 0.02); });
    Finish(b, 0.2f, true);
    return b;
}

Buffer Splash() {  // paint poured out: a falling bloop over a wash of noise
    Buffer b = ShapedNoise(0.6, 0.3f, 59, [](double t) { return std::exp(-t / 0.18); });
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += TAU * (520.0 * std::exp(-t / 0.12) + 140.0) / RATE;
        b[i] += static_cast<float>(1.5 * std::sin(phase) * std::min(1.0, t / 0.004) * std::exp(-t / 0.15));
    }
    Finish(b, 0.4f, true);
    return b;
}

Buffer Thump() {  // a stamp pressed down: a low knock
    Buffer b(static_cast<size_t>(RATE * 0.25));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += TAU * (180.0 * std::exp(-t / 0.05) + 70.0) / RATE;
        b[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.06));
    }
    Finish(b, 0.5f, true);
    return b;
}

Buffer Twinkle() {  // a wand: high bell notes in a quick run
    Buffer b(static_cast<size_t>(RATE * 0.7));
    const int notes[] = {96, 100, 103, 108};
    for (int n = 0; n < 4; ++n) {
        Tone t;
        t.hz = MidiToHz(notes[n]);
        t.seconds = 0.3;
        t.release = 0.1;
        t.amplitude = 0.3f;
        t.attack = 0.002;
        t.decay = 0.12;
        t.harmonics = 2;
        AddTone(b, 0.08 * n, t, false);
    }
    Finish(b, 0.35f, true);
    return b;
}

Buffer Confetti() {  // a handful of tiny pops
    Buffer b(static_cast<size_t>(RATE * 0.5));
    const double at[] = {0.0, 0.07, 0.16, 0.22, 0.31};
    for (int k = 0; k < 5; ++k) {
        Buffer pop = Pop(700.0 + 150.0 * k);
        const size_t start = static_cast<size_t>(RATE * at[k]);
        for (size_t i = 0; i < pop.size() && start + i < b.size(); ++i) b[start + i] += pop[i] * 0.6f;
    }
    Finish(b, 0.4f, true);
    return b;
}

// A short knock of wood: a low body that dies fast under a filtered click.
Buffer Clack(double hz) {
    Buffer b(static_cast<size_t>(RATE * 0.09));
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        low += 0.35f * (noise.Next() - low);
        const double body =
            std::sin(TAU * hz * t) * std::exp(-t / 0.018) + 0.5 * std::sin(TAU * hz * 2.3 * t) * std::exp(-t / 0.008);
        b[i] = static_cast<float>(0.8 * body + 0.4 * low * std::exp(-t / 0.003));
    }
    Finish(b, 0.5f, true);
    return b;
}

// Rising pops in a major arpeggio, then a bell on top.
Buffer BubbleWin() {
    Buffer b(static_cast<size_t>(RATE * 1.8));
    const int notes[] = {72, 76, 79, 84, 88};
    for (int n = 0; n < 5; ++n) {
        const Buffer pop = Pop(MidiToHz(notes[n]) / 2);
        const auto at = static_cast<size_t>(RATE * 0.08 * n);
        for (size_t i = 0; i < pop.size() && at + i < b.size(); ++i) b[at + i] += pop[i];
    }
    const Buffer top = Bell(91);
    const auto at = static_cast<size_t>(RATE * 0.4);
    for (size_t i = 0; i < top.size() && at + i < b.size(); ++i) b[at + i] += top[i];
    Finish(b, 0.5f, true);
    return b;
}

// A card turning over: a short burst of soft noise with a low knock.
Buffer Flap() {
    Buffer b(static_cast<size_t>(RATE * 0.09));
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        low += 0.12f * (noise.Next() - low);
        const double knock = std::sin(TAU * 220.0 * t) * std::exp(-t / 0.012);
        const double air = low * std::min(1.0, t / 0.004) * std::exp(-t / 0.02);
        b[i] = static_cast<float>(0.6 * knock + 1.4 * air);
    }
    Finish(b, 0.35f, true);
    return b;
}

// Noise through a resonant band-pass whose centre sweeps from `fromHz` to `toHz`, swelling and
// fading over `seconds`.
Buffer Swish(double fromHz, double toHz, double seconds) {
    Buffer b(static_cast<size_t>(RATE * seconds));
    Noise noise;
    double low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(b.size());
        const double hz = fromHz * std::pow(toHz / fromHz, u);
        const double f = 2.0 * std::sin(std::numbers::pi * hz / RATE);
        const double q = 0.35;
        low += f * band;
        const double high = noise.Next() - low - q * band;
        band += f * high;
        b[i] = static_cast<float>(band * std::sin(std::numbers::pi * u));
    }
    Finish(b, 0.4f, true);
    return b;
}

// A crackle: a click of noise at `when` seconds, `length` seconds long, dying away in `decay` seconds.
void Crackle(Buffer& b, Noise& noise, double when, float level, double length, double decay) {
    const auto at = static_cast<size_t>(when * RATE);
    const auto count = static_cast<size_t>(length * RATE);
    for (size_t i = 0; i < count && at + i < b.size(); ++i)
        b[at + i] += level * noise.Next() * static_cast<float>(std::exp(-static_cast<double>(i) / (decay * RATE)));
}

// A fuse burning: bright hiss with random crackles, two seconds that loop without a seam.
Buffer Fuse() {
    Buffer b(static_cast<size_t>(RATE * 2.0));
    Noise noise;
    double prev = 0;
    for (float& v : b) {
        const double n = noise.Next();
        v = static_cast<float>(0.35 * (n - prev));  // a first difference: hiss without rumble
        prev = n;
    }
    for (int c = 0; c < 60; ++c) {
        const double when = (0.5 + 0.5 * noise.Next()) * (2.0 - 0.02);
        Crackle(b, noise, when, 0.5f + 0.4f * noise.Next(), 0.02, 1.0 / 1500);
    }
    Finish(b, 0.3f, false);
    return b;
}

// Magic on its way: high bells of a pentatonic scale, scattered over two seconds and wrapped round
// so the loop has no seam.
Buffer Magic() {
    Buffer b(static_cast<size_t>(RATE * 2.0));
    const int notes[] = {91, 93, 96, 98, 100, 103, 105, 108};
    for (int k = 0; k < 16; ++k) {
        Tone t;
        t.hz = MidiToHz(notes[(k * 5) % 8]);
        t.seconds = 0.35;
        t.release = 0.15;
        t.amplitude = 0.25f;
        t.attack = 0.003;
        t.decay = 0.15;
        t.harmonics = 2;
        AddTone(b, 0.125 * k, t, true);
    }
    Finish(b, 0.3f, false);
    return b;
}

// A firework: a deep thump that falls in pitch, a burst of noise, then scattered crackles.
Buffer Boom() {
    Buffer b(static_cast<size_t>(RATE * 1.6));
    Noise noise;
    double phase = 0, low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += TAU * (50.0 + 90.0 * std::exp(-t / 0.05)) / RATE;
        low += 0.08 * (noise.Next() - low);
        const double thump = std::sin(phase) * std::exp(-t / 0.18);
        const double burst = low * 3.0 * std::exp(-t / 0.25);
        b[i] = static_cast<float>(0.8 * thump + 0.6 * burst);
    }
    for (int c = 0; c < 90; ++c) {
        const double when = 0.2 + 1.2 * std::pow(0.5 + 0.5 * noise.Next(), 1.5);
        Crackle(b, noise, when, (0.25f + 0.2f * noise.Next()) * static_cast<float>(std::exp(-(when - 0.2) / 0.7)), 0.01,
                1.0 / 2000);
    }
    Finish(b, 0.6f, true);
    return b;
}

// ---- Music ----

struct Note {
    double beat;   // start
    double beats;  // length
    int midi;
};

struct Song {
    double bpm = 120;
    double beats = 8;          // length of the loop
    std::vector<Note> melody;  // bright mallet
    std::vector<Note> chords;  // soft pad, several notes may share a beat
    std::vector<Note> bass;    // round low tone
    bool loop = true;
};

Buffer Render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double tail = song.loop ? 0.0 : 1.0;  // a jingle rings out after its last beat
    Buffer b(static_cast<size_t>((song.beats * beat + tail) * RATE));
    for (const Note& n : song.melody) {
        Tone t{.hz = MidiToHz(n.midi),
               .seconds = n.beats * beat * 0.9,
               .amplitude = 0.22f,
               .attack = 0.005,
               .decay = 0.45,
               .release = 0.06,
               .harmonics = 5,
               .rolloff = 1.6};
        AddTone(b, n.beat * beat, t, song.loop);
    }
    for (const Note& n : song.chords) {
        Tone t{.hz = MidiToHz(n.midi),
               .seconds = n.beats * beat,
               .amplitude = 0.07f,
               .attack = 0.12,
               .decay = 3.0,
               .release = 0.25,
               .harmonics = 3,
               .rolloff = 2.5};
        AddTone(b, n.beat * beat, t, song.loop);
    }
    for (const Note& n : song.bass) {
        Tone t{.hz = MidiToHz(n.midi),
               .seconds = n.beats * beat * 0.8,
               .amplitude = 0.2f,
               .attack = 0.01,
               .decay = 0.8,
               .release = 0.08,
               .harmonics = 2,
               .rolloff = 3.0};
        AddTone(b, n.beat * beat, t, song.loop);
    }
    Finish(b, 0.5f, !song.loop);
    return b;
}

// Pad chords of `beatsEach` beats in turn; the bass plays each chord's root, then its fifth.
void AddChords(Song& s, std::initializer_list<std::initializer_list<int>> chords, double beatsEach) {
    double at = 0;
    for (auto chord : chords) {
        bool first = true;
        for (int note : chord) {
            s.chords.push_back({at, beatsEach, note});
            if (first) {
                s.bass.push_back({at, beatsEach / 2, note - 24});
                s.bass.push_back({at + beatsEach / 2, beatsEach / 2, note + 7 - 24});
            }
            first = false;
        }
        at += beatsEach;
    }
}

Song Hello3() {  // C major, bright and bouncy
    Song s;
    s.bpm = 120;
    s.melody = {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 1, 79}, {2, 0.5, 81}, {2.5, 0.5, 79}, {3, 1, 76},
                {4, 0.5, 77}, {4.5, 0.5, 76}, {5, 1, 74}, {6, 0.5, 76}, {6.5, 0.5, 74}, {7, 1, 72}};
    AddChords(s, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 2);
    return s;
}

Song Hello4() {  // G major, a gentle sway in threes
    Song s;
    s.bpm = 90;
    s.beats = 6;
    s.melody = {{0, 1, 79}, {1, 1, 83}, {2, 1, 86}, {3, 1.5, 84}, {4.5, 0.5, 83}, {5, 1, 81}};
    AddChords(s, {{55, 59, 62}, {60, 64, 67}}, 3);
    return s;
}

Song Hello5() {  // F major, skipping steps
    Song s;
    s.bpm = 128;
    s.beats = 8;
    s.melody = {{0, 0.5, 77}, {0.5, 0.5, 81}, {1, 0.5, 84}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 1, 77},
                {4, 0.5, 74}, {4.5, 0.5, 77}, {5, 0.5, 81}, {5.5, 0.5, 79}, {6, 2, 77}};
    AddChords(s, {{53, 57, 60}, {50, 53, 57}, {58, 62, 65}, {60, 64, 67}}, 2);
    return s;
}

Song Intro() {  // a rising arpeggio that lands on a held chord
    Song s;
    s.bpm = 132;
    s.beats = 6;
    s.loop = false;
    s.melody = {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 84}, {2, 0.5, 83}, {2.5, 0.5, 79}, {3, 3, 84}};
    AddChords(s, {{60, 64, 67}, {65, 69, 72}, {60, 64, 67}}, 2);
    return s;
}

// ---- Files ----

bool WriteWav(const std::filesystem::path& path, const Buffer& b) { return ZelqTools::WriteWav(path, b, 1, RATE); }

bool WriteMusic(const std::filesystem::path& base, const Buffer& b) {
#ifdef ZELQ_HAVE_VORBISENC
    return ZelqTools::WriteOgg(base.string() + ".ogg", b, 1, RATE, 0.3f);
#else
    return WriteWav(base.string() + ".wav", b);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const auto folder = ZelqTools::NonLanguageFolder(argc, argv, "sounds");
    if (!folder) return argc != 2 ? 2 : 1;
    const std::filesystem::path& dir = *folder;
    bool ok = WriteWav(dir / "Button - Click.wav", Click());
    ok = WriteWav(dir / "pop 1.wav", Pop(420)) && ok;
    ok = WriteWav(dir / "pop 2.wav", Pop(560)) && ok;
    ok = WriteWav(dir / "pop 3.wav", Pop(740)) && ok;
    ok = WriteWav(dir / "chimes2.wav", Chime()) && ok;
    ok = WriteWav(dir / "bell 1.wav", Bell(84)) && ok;
    ok = WriteWav(dir / "bell 2.wav", Bell(88)) && ok;
    ok = WriteWav(dir / "bell 3.wav", Bell(91)) && ok;
    ok = WriteWav(dir / "bell1.wav", Bell(93)) && ok;
    ok = WriteWav(dir / "puzzle 1.wav", Clack(330)) && ok;
    ok = WriteWav(dir / "puzzle 2.wav", Clack(415)) && ok;
    ok = WriteWav(dir / "puzzle 3.wav", Clack(495)) && ok;
    ok = WriteWav(dir / "bubble win.wav", BubbleWin()) && ok;
    ok = WriteWav(dir / "roll.wav", Roll()) && ok;
    ok = WriteWav(dir / "scribble.wav", Scribble()) && ok;
    ok = WriteWav(dir / "swish.wav", Swish()) && ok;
    ok = WriteWav(dir / "rub.wav", Rub()) && ok;
    ok = WriteWav(dir / "hiss.wav", Hiss()) && ok;
    ok = WriteWav(dir / "splash.wav", Splash()) && ok;
    ok = WriteWav(dir / "thump.wav", Thump()) && ok;
    ok = WriteWav(dir / "twinkle.wav", Twinkle()) && ok;
    ok = WriteWav(dir / "confetti.wav", Confetti()) && ok;
    ok = WriteMusic(dir / "Hello3", Render(Hello3())) && ok;
    ok = WriteMusic(dir / "Hello4", Render(Hello4())) && ok;
    ok = WriteMusic(dir / "Hello5", Render(Hello5())) && ok;
    ok = WriteMusic(dir / "intro_mus", Render(Intro())) && ok;
    ok = WriteWav(dir / "Move.wav", Flap()) && ok;
    ok = WriteWav(dir / "Swish 1.wav", Swish(500, 4000, 0.45)) && ok;
    ok = WriteWav(dir / "Swish 2.wav", Swish(4000, 500, 0.45)) && ok;
    ok = WriteWav(dir / "Wick_bomb_2.wav", Fuse()) && ok;
    ok = WriteWav(dir / "msfx_explosion_1_explode.wav", Boom()) && ok;
    ok = WriteWav(dir / "magic.wav", Magic()) && ok;
    if (!ok) std::fprintf(stderr, "sounds: writing into %s failed\n", dir.string().c_str());
    return ok ? 0 : 1;
}
