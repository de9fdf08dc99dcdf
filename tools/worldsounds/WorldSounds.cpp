// Synthesises the calls of animals and the sounds of vehicles at build time, 48 kHz mono WAV.
//
// Usage: zelq_world_sound_tool <resources folder>
//
// Writes "world <name>.wav" under <resources folder>/Sounds/NonLanguage/ for the animals cat, dog,
// cow, pig, sheep, duck, lion, frog, owl, elephant, monkey, wolf, snake, hamster, chick, parrot and
// fish (bubbles), and the vehicles car, police car, fire engine, train, airplane, ship and bicycle.
//
// Animal calls are a voice model: a buzzing source (a band-limited sawtooth, or noise) whose
// pitch, loudness and roughness follow curves over the call, shaped by two or three resonances
// (formants) that glide, which is what makes "mee-ow" differ from "moo". Vehicles are tones,
// sweeps and filtered noise. A fixed seed keeps every build's output identical.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <numbers>
#include <string>
#include <vector>

#include "common/SoundFiles.h"

namespace {

constexpr int RATE = 48000;
constexpr double TAU = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;
// A value over a sound, u from 0 to 1 through it: straight lines through points, or a function.
class Curve {
public:
    using Points = std::vector<std::pair<double, double>>;
    explicit Curve(Points points) : m_Points(std::move(points)) {}
    template <class F>
    requires std::is_invocable_r_v<double, F, double> Curve(F f)
        : m_Function(std::move(f)) {}  // NOLINT(google-explicit-constructor): a lambda reads as a curve
    double operator()(double u) const {
        if (m_Points.empty()) return m_Function(u);
        if (u <= m_Points.front().first) return m_Points.front().second;
        for (size_t i = 1; i < m_Points.size(); ++i)
            if (u <= m_Points[i].first) {
                const auto [u0, v0] = m_Points[i - 1];
                const auto [u1, v1] = m_Points[i];
                return v0 + (v1 - v0) * (u - u0) / std::max(1e-9, u1 - u0);
            }
        return m_Points.back().second;
    }

private:
    Points m_Points;
    std::function<double(double)> m_Function;
};

struct Noise {
    uint32_t state = 0x9E3779B9u;
    double Next() {  // -1..1, xorshift
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// A curve through (u, value) points, straight between them.
Curve Line(Curve::Points points) { return Curve(std::move(points)); }
Curve Flat(double v) { return Curve(Curve::Points{{0, v}}); }

// A resonance: a two-pole band-pass whose centre may glide.
class Resonator {
public:
    double Step(double x, double hz, double bandwidth) {
        hz = std::clamp(hz, 40.0, RATE * 0.45);
        const double r = std::exp(-std::numbers::pi * bandwidth / RATE);
        const double a1 = -2 * r * std::cos(TAU * hz / RATE);
        const double a2 = r * r;
        const double y = (1 - r) * x - a1 * m_Y1 - a2 * m_Y2;
        m_Y2 = m_Y1;
        m_Y1 = y;
        return y;
    }

private:
    double m_Y1 = 0, m_Y2 = 0;
};

double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Formant {
    Curve hz;
    double bandwidth = 120;
    double gain = 1;
};

struct Call {
    double seconds = 0.5;
    Curve pitch = Flat(200);  // Hz
    Curve level = Line({{0, 0}, {0.1, 1}, {0.8, 1}, {1, 0}});
    std::vector<Formant> formants;
    Curve breath = Flat(0);  // 0..1 of the source that is noise
    double roughHz = 0;      // a flutter of the loudness, for growls and bleats
    double roughDepth = 0;   // 0..1
    double vibratoHz = 0;
    double vibratoDepth = 0;  // a part of the pitch
    float amplitude = 1;
};

// Adds one call at `start` seconds.
void Sing(Buffer& b, double start, const Call& c, uint32_t seed = 1) {
    Noise noise{seed * 2654435761u + 1};
    std::vector<Resonator> filters(c.formants.size());
    double phase = 0;
    const auto first = static_cast<size_t>(start * RATE);
    const auto count = static_cast<size_t>(c.seconds * RATE);
    if (b.size() < first + count) b.resize(first + count, 0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double u = t / c.seconds;
        double hz = c.pitch(u);
        if (c.vibratoHz > 0) hz *= 1 + c.vibratoDepth * std::sin(TAU * c.vibratoHz * t);
        const double dt = hz / RATE;
        phase += dt;
        if (phase >= 1) phase -= 1;
        const double saw = 2 * phase - 1 - PolyBlep(phase, dt);
        const double mix = std::clamp(c.breath(u), 0.0, 1.0);
        const double source = saw * (1 - mix) + noise.Next() * mix * 1.5;
        double out = 0;
        if (c.formants.empty()) {
            out = source;
        } else {
            for (size_t f = 0; f < c.formants.size(); ++f)
                out += filters[f].Step(source, c.formants[f].hz(u), c.formants[f].bandwidth) * c.formants[f].gain;
        }
        double env = std::max(0.0, c.level(u));
        if (c.roughHz > 0) env *= 1 - c.roughDepth * (0.5 + 0.5 * std::sin(TAU * c.roughHz * t));
        b[first + i] += static_cast<float>(out * env * c.amplitude);
    }
}

// A plain tone of a few partials with a simple envelope, for bells, horns and whistles.
void Tone(Buffer& b, double start, double seconds, const Curve& hz, const std::vector<std::pair<double, double>>& partials,
          const Curve& level) {
    const auto first = static_cast<size_t>(start * RATE);
    const auto count = static_cast<size_t>(seconds * RATE);
    if (b.size() < first + count) b.resize(first + count, 0);
    std::vector<double> phases(partials.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double f = hz(u);
        double s = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            phases[k] += f * partials[k].first / RATE;
            phases[k] -= std::floor(phases[k]);
            if (f * partials[k].first < RATE * 0.45) s += std::sin(TAU * phases[k]) * partials[k].second;
        }
        b[first + i] += static_cast<float>(s * level(u));
    }
}

// Noise through a glide-able resonance (or two), for engines, steam and hisses.
void Rush(Buffer& b, double start, double seconds, const Curve& hz, double bandwidth, const Curve& level, uint32_t seed) {
    const auto first = static_cast<size_t>(start * RATE);
    const auto count = static_cast<size_t>(seconds * RATE);
    if (b.size() < first + count) b.resize(first + count, 0);
    Noise noise{seed};
    Resonator r;
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        b[first + i] += static_cast<float>(r.Step(noise.Next(), hz(u), bandwidth) * level(u) * 6);
    }
}

// Brings the sound to one loudness (an RMS of RMS_LEVEL, near the rendered instruments') without
// letting its peak pass `peak`, and fades the edges by 3 ms so nothing clicks.
constexpr double RMS_LEVEL = 0.08;
Buffer Finish(Buffer b, float peak = 0.7f) {
    float most = 0;
    double sum = 0;
    for (float v : b) {
        most = std::max(most, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    const double rms = b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
    if (most > 0 && rms > 0) {
        const auto gain = static_cast<float>(std::min(static_cast<double>(peak) / most, RMS_LEVEL / rms));
        for (float& v : b) v *= gain;
    }
    const size_t fade = std::min<size_t>(b.size() / 4, RATE * 3 / 1000);
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
    return b;
}

// ---- Animals ----

Buffer Cat() {  // "mee-ow": the mouth opens from "ee" to "a" and closes to "oo"
    Buffer b;
    Sing(b, 0,
         {.seconds = 0.95,
          .pitch = Line({{0, 560}, {0.35, 780}, {0.7, 700}, {1, 480}}),
          .level = Line({{0, 0}, {0.08, 0.8}, {0.4, 1}, {0.8, 0.8}, {1, 0}}),
          .formants = {{Line({{0, 380}, {0.4, 950}, {1, 520}}), 140, 1},
                       {Line({{0, 2300}, {0.4, 1600}, {1, 950}}), 200, 0.7},
                       {Flat(3000), 300, 0.25}},
          .vibratoHz = 6,
          .vibratoDepth = 0.015});
    return Finish(b);
}

Buffer Dog() {  // "woof, woof": short barks, falling, with a breathy edge
    Buffer b;
    for (int i = 0; i < 2; ++i)
        Sing(b, 0.05 + i * 0.34,
             {.seconds = 0.2,
              .pitch = Line({{0, 420}, {0.3, 460}, {1, 260}}),
              .level = Line({{0, 0}, {0.06, 1}, {0.5, 0.7}, {1, 0}}),
              .formants = {{Line({{0, 500}, {0.3, 750}, {1, 450}}), 160, 1}, {Flat(1300), 220, 0.6}, {Flat(2600), 300, 0.2}},
              .breath = Line({{0, 0.6}, {0.15, 0.25}, {1, 0.3}}),
              .roughHz = 55,
              .roughDepth = 0.3},
             static_cast<uint32_t>(i + 1));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Cow() {  // "mmm-ooo": a long low call, the lips closed at first
    Buffer b;
    Sing(b, 0,
         {.seconds = 1.5,
          .pitch = Line({{0, 105}, {0.3, 135}, {0.8, 125}, {1, 95}}),
          .level = Line({{0, 0}, {0.12, 0.5}, {0.3, 1}, {0.85, 0.9}, {1, 0}}),
          .formants = {{Line({{0, 250}, {0.25, 420}, {1, 380}}), 90, 1},
                       {Line({{0, 600}, {0.25, 850}, {1, 750}}), 110, 0.6},
                       {Flat(2400), 250, 0.08}},
          .breath = Flat(0.08),
          .vibratoHz = 4,
          .vibratoDepth = 0.01});
    return Finish(b);
}

Buffer Pig() {  // "oink oink": nasal grunts with a rough rattle
    Buffer b;
    for (int i = 0; i < 2; ++i)
        Sing(b, 0.02 + i * 0.38,
             {.seconds = 0.26,
              .pitch = Line({{0, 190}, {0.4, 260}, {1, 170}}),
              .level = Line({{0, 0}, {0.1, 1}, {0.7, 0.8}, {1, 0}}),
              .formants = {{Line({{0, 450}, {0.5, 700}, {1, 400}}), 120, 1}, {Flat(1600), 180, 0.5}, {Flat(250), 80, 0.6}},
              .breath = Flat(0.15),
              .roughHz = 38,
              .roughDepth = 0.7},
             static_cast<uint32_t>(i + 3));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Sheep() {  // "baa-aa": an open "a" that trembles
    Buffer b;
    Sing(b, 0,
         {.seconds = 1.05,
          .pitch = Line({{0, 330}, {0.15, 390}, {1, 340}}),
          .level = Line({{0, 0}, {0.05, 0.9}, {0.2, 1}, {0.8, 0.8}, {1, 0}}),
          .formants = {{Line({{0, 350}, {0.1, 800}, {1, 750}}), 130, 1}, {Flat(1250), 160, 0.7}, {Flat(2600), 250, 0.25}},
          .roughHz = 11,
          .roughDepth = 0.55,
          .vibratoHz = 11,
          .vibratoDepth = 0.03});
    return Finish(b);
}

Buffer Duck() {  // "quack quack quack": buzzy, nasal, falling
    Buffer b;
    for (int i = 0; i < 3; ++i)
        Sing(b, 0.02 + i * 0.27,
             {.seconds = 0.2,
              .pitch = Line({{0, 300}, {0.3, 320}, {1, 230}}),
              .level = Line({{0, 0}, {0.05, 1}, {0.6, 0.8}, {1, 0}}),
              .formants = {{Line({{0, 1100}, {1, 800}}), 150, 1},
                           {Line({{0, 1900}, {1, 1500}}), 200, 0.8},
                           {Flat(3200), 300, 0.4}},
              .breath = Flat(0.1),
              .roughHz = 70,
              .roughDepth = 0.25},
             static_cast<uint32_t>(i + 5));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Lion() {  // a roar: low, rough and breathy, swelling and dying away
    Buffer b;
    Sing(b, 0,
         {.seconds = 1.9,
          .pitch = Line({{0, 90}, {0.3, 150}, {0.6, 120}, {1, 70}}),
          .level = Line({{0, 0}, {0.25, 1}, {0.6, 0.8}, {1, 0}}),
          .formants = {{Line({{0, 450}, {0.3, 750}, {1, 500}}), 200, 1}, {Line({{0, 1000}, {0.3, 1250}, {1, 900}}), 260, 0.7}},
          .breath = Line({{0, 0.5}, {0.3, 0.45}, {1, 0.6}}),
          .roughHz = 27,
          .roughDepth = 0.6});
    return Finish(b);
}

Buffer Frog() {  // "ribbit, ribbit": trains of croaking clicks
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Sing(b, 0.02 + i * 0.5,
             {.seconds = 0.12,
              .pitch = Flat(95),
              .level = Line({{0, 0}, {0.1, 1}, {1, 0.2}}),
              .formants = {{Flat(700), 90, 1}, {Flat(1500), 150, 0.5}},
              .roughHz = 30,
              .roughDepth = 0.9},
             static_cast<uint32_t>(i + 7));
        Sing(b, 0.17 + i * 0.5,
             {.seconds = 0.18,
              .pitch = Line({{0, 110}, {1, 90}}),
              .level = Line({{0, 0}, {0.1, 1}, {1, 0}}),
              .formants = {{Line({{0, 900}, {1, 650}}), 90, 1}, {Flat(1700), 150, 0.5}},
              .roughHz = 30,
              .roughDepth = 0.9},
             static_cast<uint32_t>(i + 9));
    }
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Owl() {  // "hoo, hoo-hoo": soft, round, falling a little
    Buffer b;
    const double at[] = {0.0, 0.75, 1.05};
    const double len[] = {0.5, 0.25, 0.55};
    for (int i = 0; i < 3; ++i)
        Tone(b, at[i], len[i], Line({{0, 400}, {0.2, 420}, {1, 370}}), {{1, 1}, {2, 0.08}},
             Line({{0, 0}, {0.25, 1}, {0.7, 0.8}, {1, 0}}));
    Rush(b, 0, 1.6, Flat(400), 80, Flat(0.02), 11);
    return Finish(b);
}

Buffer Elephant() {  // a trumpet call: bright, brassy, rising, with a wobble
    Buffer b;
    Sing(b, 0,
         {.seconds = 1.3,
          .pitch = Line({{0, 420}, {0.2, 720}, {0.7, 690}, {1, 560}}),
          .level = Line({{0, 0}, {0.1, 1}, {0.75, 0.9}, {1, 0}}),
          .formants = {{Flat(1100), 250, 1}, {Flat(2300), 300, 0.8}, {Flat(3600), 400, 0.4}},
          .breath = Flat(0.2),
          .roughHz = 18,
          .roughDepth = 0.2,
          .vibratoHz = 7,
          .vibratoDepth = 0.03});
    return Finish(b);
}

Buffer Monkey() {  // "ooh ooh aah aah": rising hoots that open into screeches
    Buffer b;
    for (int i = 0; i < 4; ++i) {
        const bool open = i >= 2;
        const double base = open ? 800 : 520;
        Sing(b, 0.02 + i * 0.26,
             {.seconds = 0.22,
              .pitch = Line({{0, base}, {0.6, base * 1.35}, {1, base * 1.2}}),
              .level = Line({{0, 0}, {0.15, 1}, {0.7, 0.8}, {1, 0}}),
              .formants = {{Flat(open ? 1000 : 450), 150, 1}, {Flat(open ? 1600 : 900), 200, 0.6}},
              .breath = Flat(0.1)},
             static_cast<uint32_t>(i + 13));
    }
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Wolf() {  // "aa-oooo": a long howl that rises and falls
    Buffer b;
    Sing(b, 0,
         {.seconds = 2.4,
          .pitch = Line({{0, 330}, {0.25, 560}, {0.7, 540}, {1, 380}}),
          .level = Line({{0, 0}, {0.15, 0.9}, {0.5, 1}, {0.85, 0.8}, {1, 0}}),
          .formants = {{Line({{0, 700}, {0.3, 420}, {1, 380}}), 110, 1}, {Line({{0, 1200}, {0.3, 850}, {1, 750}}), 150, 0.5}},
          .breath = Flat(0.05),
          .vibratoHz = 5,
          .vibratoDepth = 0.012});
    return Finish(b);
}

Buffer Snake() {  // "ssss": a bright hiss that swells and fades
    Buffer b;
    Rush(b, 0, 1.6, Line({{0, 5500}, {0.5, 6500}, {1, 6000}}), 2500, Line({{0, 0}, {0.2, 1}, {0.8, 0.9}, {1, 0}}), 17);
    Rush(b, 0, 1.6, Flat(3800), 1500, Line({{0, 0}, {0.3, 0.4}, {1, 0}}), 19);
    return Finish(b);
}

Buffer Hamster() {  // tiny squeaks
    Buffer b;
    for (int i = 0; i < 3; ++i)
        Tone(b, 0.02 + i * 0.16, 0.09, Line({{0, 2300}, {0.5, 2800}, {1, 2500}}), {{1, 1}, {2, 0.15}},
             Line({{0, 0}, {0.2, 1}, {1, 0}}));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Chick() {  // "peep peep peep": falling chirps
    Buffer b;
    for (int i = 0; i < 4; ++i)
        Tone(b, 0.02 + i * 0.22, 0.13, Line({{0, 3600}, {0.3, 3900}, {1, 2700}}), {{1, 1}, {2, 0.1}},
             Line({{0, 0}, {0.15, 1}, {0.8, 0.6}, {1, 0}}));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Parrot() {  // "hel-lo!": a squawked two-note hello
    Buffer b;
    Sing(b, 0.02,
         {.seconds = 0.24,
          .pitch = Line({{0, 700}, {1, 760}}),
          .level = Line({{0, 0}, {0.1, 1}, {0.8, 0.9}, {1, 0}}),
          .formants = {{Flat(600), 150, 1}, {Flat(1900), 220, 0.8}, {Flat(2900), 300, 0.4}},
          .roughHz = 60,
          .roughDepth = 0.35});
    Sing(b, 0.3,
         {.seconds = 0.42,
          .pitch = Line({{0, 900}, {0.4, 1000}, {1, 820}}),
          .level = Line({{0, 0}, {0.1, 1}, {0.8, 0.9}, {1, 0}}),
          .formants = {{Line({{0, 650}, {1, 450}}), 150, 1}, {Line({{0, 1100}, {1, 850}}), 200, 0.8}, {Flat(2900), 300, 0.3}},
          .roughHz = 60,
          .roughDepth = 0.35},
         2);
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

Buffer Fish() {  // "blub blub": bubbles rising to the top
    Buffer b;
    const double at[] = {0.0, 0.18, 0.3, 0.52, 0.66, 0.9, 1.02};
    const double from[] = {300, 420, 360, 500, 330, 450, 380};
    for (int i = 0; i < 7; ++i)
        Tone(b, at[i], 0.09, Line({{0, from[i]}, {1, from[i] * 2.6}}), {{1, 1}}, Line({{0, 0}, {0.2, 1}, {1, 0}}));
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

// ---- Vehicles ----

Buffer CarHorn() {  // "beep beep": two tones together, a little nasal
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        const double at = 0.02 + i * 0.36, len = i == 0 ? 0.22 : 0.4;
        Sing(b, at,
             {.seconds = len,
              .pitch = Flat(415),
              .level = Line({{0, 0}, {0.05, 1}, {0.9, 1}, {1, 0}}),
              .formants = {{Flat(1200), 500, 1}, {Flat(2500), 600, 0.5}}});
        Sing(b, at,
             {.seconds = len,
              .pitch = Flat(523),
              .level = Line({{0, 0}, {0.05, 1}, {0.9, 1}, {1, 0}}),
              .formants = {{Flat(1200), 500, 1}, {Flat(2500), 600, 0.5}}});
    }
    b.resize(b.size() + RATE / 10, 0);
    return Finish(b);
}

// A siren: a square-ish tone whose pitch follows `hz` for `seconds`.
Buffer Siren(double seconds, const Curve& hz) {
    Buffer b;
    Sing(b, 0,
         {.seconds = seconds,
          .pitch = hz,
          .level = Line({{0, 0}, {0.03, 1}, {0.95, 1}, {1, 0}}),
          .formants = {{Flat(1500), 900, 1}, {Flat(3000), 1200, 0.4}}});
    return Finish(b);
}

Buffer PoliceCar() {  // a wail that sweeps up and down twice
    return Siren(2.4, [](double u) { return 900 + 450 * std::sin(TAU * (u * 2 - 0.25)); });
}

Buffer FireEngine() {  // "nee-naw, nee-naw"
    return Siren(2.4, [](double u) { return std::fmod(u * 4, 1.0) < 0.5 ? 740 : 554; });
}

Buffer Train() {  // "choo-choo" of the whistle, then the chuffing of the engine
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        const double at = i * 0.5, len = i == 0 ? 0.4 : 0.7;
        Tone(b, at, len, Flat(1), {{740, 0.5}, {880, 0.4}, {1109, 0.35}}, Line({{0, 0}, {0.1, 1}, {0.85, 0.9}, {1, 0}}));
        Rush(b, at, len, Flat(2000), 1500, Line({{0, 0}, {0.1, 0.08}, {1, 0}}), static_cast<uint32_t>(23 + i));
    }
    for (int i = 0; i < 8; ++i)
        Rush(b, 1.25 + i * 0.2, 0.16, Line({{0, 900}, {1, 500}}), 700, Line({{0, 0}, {0.1, i % 2 ? 0.25 : 0.4}, {1, 0}}),
             static_cast<uint32_t>(31 + i));
    return Finish(b);
}

Buffer Airplane() {  // a jet going over: a roar and a whine that rise, then fall away
    Buffer b;
    Rush(b, 0, 2.8, Line({{0, 500}, {0.5, 900}, {1, 350}}), 700, Line({{0, 0}, {0.45, 1}, {1, 0}}), 41);
    Rush(b, 0, 2.8, Flat(180), 200, Line({{0, 0}, {0.45, 0.6}, {1, 0}}), 43);
    Tone(b, 0, 2.8, Line({{0, 2600}, {0.45, 3000}, {1, 2200}}), {{1, 1}}, Line({{0, 0}, {0.45, 0.06}, {1, 0}}));
    return Finish(b);
}

Buffer Ship() {  // a deep horn: "tooot"
    Buffer b;
    Sing(b, 0,
         {.seconds = 2.0,
          .pitch = Flat(98),
          .level = Line({{0, 0}, {0.15, 1}, {0.85, 1}, {1, 0}}),
          .formants = {{Flat(300), 150, 1}, {Flat(650), 250, 0.6}, {Flat(1200), 400, 0.2}},
          .breath = Flat(0.04),
          .vibratoHz = 3,
          .vibratoDepth = 0.004});
    Sing(b, 0,
         {.seconds = 2.0,
          .pitch = Flat(147),
          .level = Line({{0, 0}, {0.15, 0.7}, {0.85, 0.7}, {1, 0}}),
          .formants = {{Flat(300), 150, 1}, {Flat(650), 250, 0.6}}});
    return Finish(b);
}

Buffer Bicycle() {  // "ring-ring": a small bell struck fast, twice
    Buffer b;
    for (int ring = 0; ring < 2; ++ring)
        for (int strike = 0; strike < 6; ++strike)
            Tone(b, ring * 0.55 + strike * 0.045, 0.45, Flat(2350), {{1, 1}, {1.51, 0.6}, {2.36, 0.35}, {3.1, 0.2}},
                 [](double u) { return std::exp(-u * 6); });
    return Finish(b);
}

}  // namespace

int main(int argc, char** argv) {
    const auto folder = ZelqTools::NonLanguageFolder(argc, argv, "world sounds");
    if (!folder) return argc != 2 ? 2 : 1;
    const std::filesystem::path& dir = *folder;
    const std::pair<const char*, std::function<Buffer()>> sounds[] = {
        {"cat", Cat},
        {"dog", Dog},
        {"cow", Cow},
        {"pig", Pig},
        {"sheep", Sheep},
        {"duck", Duck},
        {"lion", Lion},
        {"frog", Frog},
        {"owl", Owl},
        {"elephant", Elephant},
        {"monkey", Monkey},
        {"wolf", Wolf},
        {"snake", Snake},
        {"hamster", Hamster},
        {"chick", Chick},
        {"parrot", Parrot},
        {"fish", Fish},
        {"car", CarHorn},
        {"police car", PoliceCar},
        {"fire engine", FireEngine},
        {"train", Train},
        {"airplane", Airplane},
        {"ship", Ship},
        {"bicycle", Bicycle},
    };
    bool ok = true;
    for (const auto& [name, make] : sounds) {
        const Buffer b = make();
        ok = ZelqTools::WriteWav(dir / (std::string("world ") + name + ".wav"), b, 1, RATE) && ok;
    }
    if (!ok) std::fprintf(stderr, "world sounds: writing into %s failed\n", dir.string().c_str());
    return ok ? 0 : 1;
}
