#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace Engine::Audio {
namespace {

// Positions are clip frames in 32.32 fixed point, so a step of exactly one frame (same rate, pitch
// 1) never drifts and the end of a clip falls on a predictable output frame.
constexpr int FRAC_BITS = 32;
constexpr float FRAC_TO_FLOAT = 1.0f / 4294967296.0f;
// Voices copied per lock while rendering; a fixed buffer so the audio thread never allocates.
constexpr size_t JOB_BATCH = 64;
// The frame clock advances at most this many output frames per arithmetic step (no overflow).
constexpr uint64_t MAX_ADVANCE_FRAMES = uint64_t{1} << 26;

struct Voice {
    std::shared_ptr<const AudioClip> clip;  // main thread only; the audio thread sees `data`
    const float* data = nullptr;
    uint32_t frames = 0;
    int channels = 1;
    int frequency = OUTPUT_FREQUENCY;
    uint64_t pos = 0;       // live position, advanced by rendering
    uint64_t shownPos = 0;  // what the main thread reads: the position at the last snapshot
    VoiceParams params;
    uint32_t generation = 0;
    uint32_t version = 0;  // bumped by start, seek and stop, so a render in flight drops its write-back
    bool active = false;
    bool paused = false;
    bool ended = false;  // reached the end while rendering; freed at the next snapshot
};

// One voice as the renderer sees it: everything copied under the lock, mixed without it.
struct Job {
    uint32_t slot = 0;
    uint32_t version = 0;
    const float* data = nullptr;
    uint32_t frames = 0;
    int channels = 1;
    uint64_t pos = 0;
    uint64_t step = 0;
    float gainLeft = 0, gainRight = 0;
    bool loop = false;
    bool silent = false;  // muted or at zero gain: only the position moves
    bool ended = false;
};

struct State;
void CloseDevice(State& s);
bool g_StateGone = false;  // set when the process's statics are torn down; late callers do nothing

struct State {
    std::mutex mutex;  // held only to copy or write back voice fields, never while mixing or decoding
    std::vector<Voice> voices = std::vector<Voice>(1);  // slot 0 stays unused: index 0 means none
    std::vector<uint32_t> freeSlots;
    std::vector<std::pair<std::shared_ptr<const AudioClip>, uint64_t>> retired;  // clip, render serial
    uint64_t renderSerial = 0;
    uint32_t generations = 0;  // never reset, so ids from before a reset never match new voices
    float masterVolume = 1.0f;
    bool listenerPaused = false;
    double carry = 0;  // output frames not yet advanced by the frame clock
    SDL_AudioDeviceID device = 0;
    bool audioInitDirect = false;  // SDL_AudioInit("dummy") was called by us, not SDL_InitSubSystem
    int deviceFrames = 0;          // the open device's buffer
    RenderStats stats;             // written by the renderer under the lock
    // Main thread only: the start-up buffer and the scenes' requests by id.
    int startupFrames = MAX_BUFFER_FRAMES;
    std::map<uint64_t, int> requests;
    uint64_t nextRequest = 0;           // never reset, so an id from before a reset matches nothing
    std::array<Job, JOB_BATCH> jobs{};  // the renderer's scratch

    ~State() {
        CloseDevice(*this);
        g_StateGone = true;
    }
};

void FrameStep();

void ResetState();

State& S() {
    // The device and the lock stay; ResetState brings back the rest.
    static ClassWide<State> s([](State&) { ResetState(); });
    static const bool hooked = (Frame::AddHook(Frame::Phase::Input, "Audio", FrameStep), true);
    (void)hooked;
    return *s;
}

uint64_t ToFixed(double frames) { return static_cast<uint64_t>(std::max(frames, 0.0) * 4294967296.0); }

uint64_t StepOf(const Voice& v) {
    if (!(v.params.pitch > 0.0f)) return 0;
    // Rounded up: an exact step stays exact, an inexact one never ends a frame late.
    return static_cast<uint64_t>(std::ceil(static_cast<double>(v.params.pitch) * v.frequency / OUTPUT_FREQUENCY * 4294967296.0));
}

bool IsHeld(const State& s, const Voice& v) {
    return !v.active || v.ended || v.paused || (s.listenerPaused && !v.params.ignoreListenerPause);
}

// Moves `pos` on by `count` steps; true when a clip that does not loop passed its end.
bool AdvancePosition(uint64_t& pos, uint64_t step, uint64_t count, uint32_t clipFrames, bool loop) {
    const uint64_t end = static_cast<uint64_t>(clipFrames) << FRAC_BITS;
    while (count > 0) {
        uint64_t n = std::min(count, MAX_ADVANCE_FRAMES);
        pos += step * n;
        count -= n;
        if (pos >= end) {
            if (!loop) return true;
            pos %= end;
        }
    }
    return false;
}

void Free(State& s, uint32_t slot) {
    Voice& v = s.voices[slot];
    if (v.clip) s.retired.emplace_back(std::move(v.clip), s.renderSerial);
    v.clip.reset();
    v.data = nullptr;
    v.active = false;
    v.ended = false;
    ++v.version;
    s.freeSlots.push_back(slot);
}

// The main thread's snapshot: positions become visible and voices that ended are freed.
void Publish(State& s) {
    for (uint32_t i = 1; i < s.voices.size(); ++i) {
        Voice& v = s.voices[i];
        if (!v.active) continue;
        v.shownPos = v.pos;
        if (v.ended) Free(s, i);
    }
}

// Clips are released on the main thread, and only once no render that may still read them runs.
void ReleaseRetired(State& s) {
    std::vector<std::shared_ptr<const AudioClip>> dead;
    {
        std::scoped_lock lock(s.mutex);
        auto keep = std::partition(s.retired.begin(), s.retired.end(),
                                   [&](const auto& r) { return s.device != 0 && r.second >= s.renderSerial; });
        for (auto it = keep; it != s.retired.end(); ++it) dead.push_back(std::move(it->first));
        s.retired.erase(keep, s.retired.end());
    }
}

Voice* Find(State& s, VoiceId id) {
    if (!id || id.index >= s.voices.size()) return nullptr;
    Voice& v = s.voices[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

// ---- Mixing (runs on the audio thread in device mode) ----

// Frames whose interpolation partner lies inside the clip: the hot loop, without edge checks.
template <int STRIDE>
void thread_MixRun(Job& j, float* out, uint32_t run, int stride) {
    const float* d = j.data;
    uint64_t p = j.pos;
    const uint64_t step = j.step;
    const float gl = j.gainLeft, gr = j.gainRight;
    const int st = STRIDE > 0 ? STRIDE : stride;
    for (uint32_t i = 0; i < run; ++i) {
        const size_t at = static_cast<size_t>(p >> FRAC_BITS) * static_cast<size_t>(st);
        const float f = static_cast<float>(static_cast<uint32_t>(p)) * FRAC_TO_FLOAT;
        if constexpr (STRIDE == 1) {
            const float s = d[at] + (d[at + 1] - d[at]) * f;
            out[2 * i] += s * gl;
            out[2 * i + 1] += s * gr;
        } else {
            const float l = d[at] + (d[at + st] - d[at]) * f;
            const float r = d[at + 1] + (d[at + st + 1] - d[at + 1]) * f;
            out[2 * i] += l * gl;
            out[2 * i + 1] += r * gr;
        }
        p += step;
    }
    j.pos = p;
}

// The last frame of the clip: its partner is the first frame when looping, else itself.
void thread_MixEdge(Job& j, float* out) {
    const uint32_t idx = static_cast<uint32_t>(j.pos >> FRAC_BITS);
    const uint32_t next = idx + 1 < j.frames ? idx + 1 : (j.loop ? 0 : idx);
    const float f = static_cast<float>(static_cast<uint32_t>(j.pos)) * FRAC_TO_FLOAT;
    const size_t a = static_cast<size_t>(idx) * static_cast<size_t>(j.channels);
    const size_t b = static_cast<size_t>(next) * static_cast<size_t>(j.channels);
    const int right = j.channels > 1 ? 1 : 0;
    const float l = j.data[a] + (j.data[b] - j.data[a]) * f;
    const float r = j.data[a + right] + (j.data[b + right] - j.data[a + right]) * f;
    out[0] += l * j.gainLeft;
    out[1] += r * j.gainRight;
    j.pos += j.step;
}

void thread_MixJob(Job& j, float* out, uint32_t frames) {
    if (j.silent) {
        j.ended = AdvancePosition(j.pos, j.step, frames, j.frames, j.loop);
        return;
    }
    const uint64_t end = static_cast<uint64_t>(j.frames) << FRAC_BITS;
    const uint64_t safeEnd = static_cast<uint64_t>(j.frames - 1) << FRAC_BITS;
    uint32_t done = 0;
    while (done < frames) {
        if (j.pos < safeEnd) {
            const uint64_t fit = (safeEnd - 1 - j.pos) / j.step + 1;
            const uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(fit, frames - done));
            float* o = out + 2 * static_cast<size_t>(done);
            if (j.channels == 1) thread_MixRun<1>(j, o, run, 1);
            else if (j.channels == 2) thread_MixRun<2>(j, o, run, 2);
            else thread_MixRun<0>(j, o, run, j.channels);
            done += run;
        } else {
            thread_MixEdge(j, out + 2 * static_cast<size_t>(done));
            ++done;
        }
        if (j.pos >= end) {
            if (!j.loop) {
                j.ended = true;
                return;
            }
            j.pos %= end;
        }
    }
}

// Copies the next batch of playable voices, starting at slot `from`; returns the slot to go on at.
uint32_t thread_CollectJobs(State& s, uint32_t from, size_t& count) {
    count = 0;
    uint32_t i = from;
    for (; i < s.voices.size() && count < JOB_BATCH; ++i) {
        const Voice& v = s.voices[i];
        if (IsHeld(s, v)) continue;
        const uint64_t step = StepOf(v);
        if (step == 0) continue;
        Job& j = s.jobs[count++];
        const float pan = v.params.pan;
        const float gain = s.masterVolume * v.params.volume * v.params.volumeScale;
        j.slot = i;
        j.version = v.version;
        j.data = v.data;
        j.frames = v.frames;
        j.channels = v.channels;
        j.pos = v.pos;
        j.step = step;
        j.gainLeft = gain * (pan <= 0.0f ? 1.0f : 1.0f - pan);
        j.gainRight = gain * (pan >= 0.0f ? 1.0f : 1.0f + pan);
        j.loop = v.params.loop;
        j.silent = v.params.mute || gain <= 0.0f;
        j.ended = false;
    }
    return i;
}

void thread_DeviceCallback(void* /*user*/, Uint8* stream, int length) {
    Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float)));
}

void CloseDevice(State& s) {
    if (s.device == 0) return;
    SDL_CloseAudioDevice(s.device);  // waits for a callback in progress
    {
        std::scoped_lock lock(s.mutex);
        s.device = 0;
        s.deviceFrames = 0;
    }
    if (s.audioInitDirect) SDL_AudioQuit();
    else SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioInitDirect = false;
}

SDL_AudioDeviceID OpenDevice(int bufferFrames) {
    SDL_AudioSpec want{};
    want.freq = OUTPUT_FREQUENCY;
    want.format = AUDIO_F32SYS;
    want.channels = OUTPUT_CHANNELS;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = thread_DeviceCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants (S16 included).
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

int Wanted(const State& s) {
    int frames = s.startupFrames;
    for (const auto& [id, asked] : s.requests) frames = std::min(frames, asked);
    return frames;
}

// A new buffer size: the device is closed and opened again on the same driver; the voices live in
// the mixer, so they play on from where they were.
void ReopenDevice(State& s, int frames) {
    SDL_CloseAudioDevice(s.device);
    {
        std::scoped_lock lock(s.mutex);
        s.device = 0;
        s.deviceFrames = 0;
    }
    SDL_AudioDeviceID device = OpenDevice(frames);
    if (device == 0) {
        Log::Error(fmt::format("Audio: can not open the device again with {} frames ({}); playback follows the frame clock",
                               frames, SDL_GetError()));
        if (s.audioInitDirect) SDL_AudioQuit();
        else SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioInitDirect = false;
        return;
    }
    {
        std::scoped_lock lock(s.mutex);
        s.device = device;
        s.deviceFrames = frames;
        s.stats = {};
    }
    Log::Message(fmt::format("Audio: the device buffer is now {} frames", frames));
    SDL_PauseAudioDevice(device, 0);
}

void FrameStep() {
    State& s = S();
    if (s.device != 0 && s.deviceFrames != Wanted(s)) ReopenDevice(s, Wanted(s));
    bool device;
    {
        std::scoped_lock lock(s.mutex);
        device = s.device != 0;
        if (device) Publish(s);
    }
    if (device) ReleaseRetired(s);
    else Advance(Time::unscaledDeltaTime());
}

void ResetState() {
    State& s = S();
    CloseDevice(s);
    std::vector<Voice> old;
    decltype(s.retired) retired;
    {
        std::scoped_lock lock(s.mutex);
        old.swap(s.voices);
        s.voices.assign(1, Voice{});
        s.freeSlots.clear();
        retired.swap(s.retired);
        s.masterVolume = 1.0f;
        s.listenerPaused = false;
        s.carry = 0;
        s.stats = {};
    }
    s.startupFrames = MAX_BUFFER_FRAMES;
    s.requests.clear();
}

// ALSA and the sound-server clients print their own complaints ("cannot find card", "XDG_RUNTIME_DIR
// not set") to standard error while SDL looks for a device; on a machine without sound that would
// greet the user on every run. They are dropped while SDL probes: one line of ours says what matters.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_Saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_Saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    QuietStderr(const QuietStderr&) = delete;  // two owners would restore twice
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        std::fflush(stderr);
        if (m_Saved < 0) return;
        ::dup2(m_Saved, STDERR_FILENO);
        ::close(m_Saved);
    }

private:
    int m_Saved = -1;
};

// The mixer's state, its reset and its frame hook exist from start-up, so no first use can land
// inside another module's reset or frame hook.
const bool g_Registered = (S(), true);

}  // namespace

bool Initialize(const Options& options) {
    State& s = S();
    if (!options.device) {
        Shutdown();
        return false;
    }
    s.startupFrames = std::clamp(options.bufferFrames, 64, MAX_BUFFER_FRAMES);
    if (s.device != 0) return true;
    const int frames = Wanted(s);
    SDL_AudioDeviceID device = 0;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            device = OpenDevice(frames);
            if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (device == 0) {
        Log::Warning("Audio: no output device, using the silent mixer");
        if (SDL_AudioInit("dummy") == 0) {
            device = OpenDevice(frames);
            if (device == 0) SDL_AudioQuit();
            else s.audioInitDirect = true;
        }
    }
    if (device == 0) {
        Log::Error(
            fmt::format("Audio: can not open the silent mixer either ({}); playback follows the frame clock", SDL_GetError()));
        return false;
    }
    {
        std::scoped_lock lock(s.mutex);
        s.device = device;
        s.deviceFrames = frames;
        s.stats = {};
        Publish(s);
    }
    Log::Message(fmt::format("Audio: {} output, {} Hz, {} frames", SDL_GetCurrentAudioDriver(), OUTPUT_FREQUENCY, frames));
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Shutdown() {
    State& s = S();
    CloseDevice(s);
    {
        std::scoped_lock lock(s.mutex);
        Publish(s);
    }
    ReleaseRetired(s);
}

bool IsDeviceOpen() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return s.device != 0;
}

BufferRequest::BufferRequest(int frames) {
    State& s = S();
    m_Id = ++s.nextRequest;
    s.requests[m_Id] = std::clamp(frames, 64, MAX_BUFFER_FRAMES);
}

BufferRequest::BufferRequest(BufferRequest&& other) noexcept : m_Id(std::exchange(other.m_Id, 0)) {}

BufferRequest& BufferRequest::operator=(BufferRequest&& other) noexcept {
    if (this != &other) {
        Release();
        m_Id = std::exchange(other.m_Id, 0);
    }
    return *this;
}

BufferRequest::~BufferRequest() { Release(); }

void BufferRequest::Release() {
    if (m_Id == 0 || g_StateGone) return;
    S().requests.erase(std::exchange(m_Id, 0));
}

int WantedBufferFrames() { return Wanted(S()); }

int DeviceBufferFrames() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return s.deviceFrames;
}

RenderStats GetRenderStats() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return s.stats;
}

void ResetRenderStats() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    s.stats = {};
}

void Render(std::span<float> out) {
    State& s = S();
    const auto started = std::chrono::steady_clock::now();
    std::fill(out.begin(), out.end(), 0.0f);
    const uint32_t frames = static_cast<uint32_t>(out.size() / OUTPUT_CHANNELS);
    uint32_t from = 1;
    bool first = true;
    for (;;) {
        size_t count = 0;
        {
            std::scoped_lock lock(s.mutex);
            if (first) {
                ++s.renderSerial;
                ++s.stats.buffers;
                s.stats.frames += frames;
            }
            first = false;
            from = thread_CollectJobs(s, from, count);
        }
        for (size_t i = 0; i < count; ++i) thread_MixJob(s.jobs[i], out.data(), frames);
        std::scoped_lock lock(s.mutex);
        for (size_t i = 0; i < count; ++i) {
            const Job& j = s.jobs[i];
            Voice& v = s.voices[j.slot];
            if (!v.active || v.version != j.version) continue;  // stopped, restarted or moved meanwhile
            v.pos = j.pos;
            if (j.ended) v.ended = true;
        }
        if (from >= s.voices.size()) {
            if (s.device == 0) Publish(s);  // without a device this is the main thread
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            s.stats.maxRenderSeconds = std::max(s.stats.maxRenderSeconds, spent);
            if (spent > static_cast<double>(frames) / OUTPUT_FREQUENCY) ++s.stats.lateBuffers;
            break;
        }
    }
}

void Advance(float seconds) {
    State& s = S();
    {
        std::scoped_lock lock(s.mutex);
        if (s.device != 0) return;
        const double exact = seconds > 0.0f ? static_cast<double>(seconds) * OUTPUT_FREQUENCY : 0.0;  // NaN is 0
        // A frame delta is a float: allow for its rounding so 0.9 s is 43200 frames, not 43199.
        s.carry += exact;
        // The allowance may leave the carry a hair below zero; a frame of no time then steps none,
        // not -1 frames (which as a count would run every voice to its end).
        const double frames = std::max(0.0, std::floor(s.carry + std::max(1e-6, exact * 2.4e-7)));
        s.carry -= frames;
        const auto count = static_cast<uint64_t>(frames);
        if (count > 0) {
            for (auto& v : s.voices) {
                if (IsHeld(s, v)) continue;
                if (AdvancePosition(v.pos, StepOf(v), count, v.frames, v.params.loop)) v.ended = true;
            }
        }
        Publish(s);
    }
    ReleaseRetired(s);
}

VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double startFrame, const VoiceParams& params) {
    if (!clip || clip->samples() <= 0 || g_StateGone) return {};
    State& s = S();
    std::scoped_lock lock(s.mutex);
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.voices.size());
        s.voices.emplace_back();
    }
    Voice& v = s.voices[slot];
    v.data = clip->data().data();
    v.frames = static_cast<uint32_t>(clip->samples());
    v.channels = clip->channels();
    v.frequency = clip->frequency();
    v.clip = std::move(clip);
    v.pos = v.shownPos = ToFixed(std::min(startFrame, static_cast<double>(v.frames) - 1.0));
    v.params = params;
    v.params.pitch = std::clamp(params.pitch, -MAX_PITCH, MAX_PITCH);
    v.generation = ++s.generations;
    if (v.generation == 0) v.generation = ++s.generations;
    ++v.version;
    v.active = true;
    v.paused = false;
    v.ended = false;
    return {slot, v.generation};
}

void StopVoice(VoiceId id) {
    if (!id || g_StateGone) return;
    State& s = S();
    std::scoped_lock lock(s.mutex);
    if (Find(s, id)) Free(s, id.index);
}

void SetVoiceParams(VoiceId id, const VoiceParams& params) {
    if (!id || g_StateGone) return;
    State& s = S();
    std::scoped_lock lock(s.mutex);
    if (Voice* v = Find(s, id)) {
        v->params = params;
        v->params.pitch = std::clamp(params.pitch, -MAX_PITCH, MAX_PITCH);
    }
}

void SetVoicePaused(VoiceId id, bool paused) {
    if (!id || g_StateGone) return;
    State& s = S();
    std::scoped_lock lock(s.mutex);
    if (Voice* v = Find(s, id)) v->paused = paused;
}

void SeekVoice(VoiceId id, double clipFrame) {
    if (!id || g_StateGone) return;
    State& s = S();
    std::scoped_lock lock(s.mutex);
    if (Voice* v = Find(s, id)) {
        v->pos = v->shownPos = ToFixed(std::min(clipFrame, static_cast<double>(v->frames) - 1.0));
        v->ended = false;
        ++v->version;
    }
}

VoiceState GetVoiceState(VoiceId id) {
    if (!id || g_StateGone) return {};
    State& s = S();
    std::scoped_lock lock(s.mutex);
    const Voice* v = Find(s, id);
    if (!v) return {};
    return {true, v->paused, static_cast<double>(v->shownPos) / 4294967296.0};
}

int ActiveVoiceCount() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return static_cast<int>(std::count_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.active; }));
}

void SetMasterVolume(float volume) {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    s.masterVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
}

float MasterVolume() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return s.masterVolume;
}

void SetListenerPaused(bool paused) {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    s.listenerPaused = paused;
}

bool IsListenerPaused() {
    State& s = S();
    std::scoped_lock lock(s.mutex);
    return s.listenerPaused;
}

}  // namespace Engine::Audio
