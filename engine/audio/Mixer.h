#pragma once
// The software mixer: every playing voice mixed in float into 48 kHz stereo, resampled from the
// clip's own frequency and channel count (linear interpolation), scaled by the voice's volume and
// pan and the listener's master volume.
//
// Two ways to drive it, chosen at start:
//   - Frame clock (the default, and what tests and headless runs use): in Frame::Phase::Input of
//     every frame the mixer advances by exactly the frame's unscaled delta in output frames,
//     carrying fractions, so a sound ends on a predictable frame. A sound started during frame N
//     first advances in frame N+1.
//   - Device: Initialize({ .device = true }) opens SDL's audio device (SDL's "dummy" driver when
//     there is no real one) and its thread calls Render. The main thread still sees a snapshot of
//     positions and ends taken in Frame::Phase::Input, so reads within a frame agree.
//
// Index: Options and start-up | device buffer requests | Render and Advance | voices | listener.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Engine::Audio {

inline constexpr int OUTPUT_FREQUENCY = 48000;  // Hz
inline constexpr int OUTPUT_CHANNELS = 2;       // interleaved left, right
inline constexpr int MAX_BUFFER_FRAMES = 512;   // device buffer; about 10.7 ms at 48 kHz
inline constexpr float MAX_PITCH = 3.0f;        // pitch is clamped to -MAX_PITCH..MAX_PITCH

// ---- Options and start-up ----
struct Options {
    bool device = false;                   // true: feed SDL's audio device; false: follow the frame clock
    int bufferFrames = MAX_BUFFER_FRAMES;  // device buffer in frames; clamped to 64..512
};
// Chooses the mode. With a device, returns true once one is open (a real one or SDL's "dummy");
// false (and the frame clock) when not even that opened. Playing voices carry on.
bool Initialize(const Options& options);
// Closes the device, if one is open; playback follows the frame clock again.
void Shutdown();
[[nodiscard]] bool IsDeviceOpen();

// ---- Device buffer requests (main thread) ----
// A scene that must answer a touch quickly (an instrument) asks for a smaller device buffer while
// it is open. The device uses the smallest size asked for, else the size given to Initialize. A
// change reopens the device at the next frame's audio step, voices carrying on, so a scene switch
// that hands a request from one scene to the next reopens nothing.
class BufferRequest {
public:
    BufferRequest() = default;                     // asks for nothing
    explicit BufferRequest(int frames);            // frames, clamped to 64..MAX_BUFFER_FRAMES; usually 256
    BufferRequest(const BufferRequest&) = delete;  // a copy would withdraw the request twice
    BufferRequest& operator=(const BufferRequest&) = delete;
    BufferRequest(BufferRequest&& other) noexcept;
    BufferRequest& operator=(BufferRequest&& other) noexcept;
    ~BufferRequest();
    void Release();  // withdraws the request; nothing when there is none

private:
    uint64_t m_Id = 0;  // 0: none; ids are never reused, so a stale one withdraws nothing
};
// The buffer the device should have: the smallest live request, else the start-up size (frames).
[[nodiscard]] int WantedBufferFrames();
// The open device's buffer in frames; 0 without a device.
[[nodiscard]] int DeviceBufferFrames();

// What rendering has cost since the device opened (or the last reset), for benchmarks and logs.
struct RenderStats {
    uint64_t buffers = 0;         // calls of Render
    uint64_t frames = 0;          // output frames of every buffer whose voices were collected
    double maxRenderSeconds = 0;  // the longest single Render
    uint64_t lateBuffers = 0;     // renders that took longer than their buffer plays: the device ran dry
};
[[nodiscard]] RenderStats GetRenderStats();
void ResetRenderStats();

// ---- Render and Advance ----
// Mixes every playing voice into `out` (interleaved stereo at OUTPUT_FREQUENCY; the buffer is
// overwritten) and advances them by out.size() / 2 frames. With a device open only the device's
// thread calls it; otherwise tests and benchmarks may.
void Render(std::span<float> out);
// Advances every playing voice by `seconds` of output without producing samples; fractions of an
// output frame carry over to the next call. The frame hook calls it with the unscaled delta.
void Advance(float seconds);

// ---- Voices (main thread) ----
// A voice is one clip playing from a position; AudioSource stands on them. Ids are a slot plus a
// generation, so an id of a voice that ended or was stopped reads as gone.
struct VoiceId {
    uint32_t index = 0;  // 0 is none
    uint32_t generation = 0;
    constexpr bool operator==(const VoiceId&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};
struct VoiceParams {
    float volume = 1.0f;       // 0..1, times volumeScale and the master volume
    float volumeScale = 1.0f;  // one-shot scale; 0..any
    float pitch = 1.0f;        // -3..3; 2 plays twice as fast; 0 or less holds the position (silent)
    float pan = 0.0f;          // -1 (left) .. 1 (right), 0 is centre
    bool mute = false;         // silent, but the position still advances
    bool loop = false;
    bool ignoreListenerPause = false;  // keeps playing while the listener is paused
    std::string outputGroup;           // carried for the groups that route sources; empty is none
};
struct VoiceState {
    bool alive = false;  // still playing or paused; false once it ended or was stopped
    bool paused = false;
    double position = 0;  // clip frames, with the fraction
};

// Starts `clip` at `startFrame` (clamped into the clip). A null clip answers no voice.
VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double startFrame, const VoiceParams& params);
void StopVoice(VoiceId id);
void SetVoiceParams(VoiceId id, const VoiceParams& params);
void SetVoicePaused(VoiceId id, bool paused);
void SeekVoice(VoiceId id, double clipFrame);  // clamped into the clip
[[nodiscard]] VoiceState GetVoiceState(VoiceId id);
[[nodiscard]] int ActiveVoiceCount();

// ---- Listener (main thread) ----
void SetMasterVolume(float volume);  // 0..1, clamped
[[nodiscard]] float MasterVolume();
// While paused, voices that do not ignore the listener pause hold their position and are silent.
void SetListenerPaused(bool paused);
[[nodiscard]] bool IsListenerPaused();

}  // namespace Engine::Audio
