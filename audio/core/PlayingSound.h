#pragma once
// The handle of one started sound. Live while its stream holds the sound, inert from the moment the
// sound stops or completes; copies share that state, so every copy goes inert together. Every
// operation is safe on an inert handle: readers give fixed defaults, setters do nothing, and new
// listeners run on the next frame.
//
// As a routine wait (`co_await sound;`) it lasts while the sound plays and, for a sound refused
// during a scene switch, until sounds may start again.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Zelq::Audio {

class AudioStream;

class PlayingSound {
public:
    // Inert.
    PlayingSound() = default;
    PlayingSound(std::nullptr_t) {}  // NOLINT: reads as "no sound"
    // Binds to `stream` when it exists and plays; inert otherwise.
    explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);

    // The one shared inert handle that every start that did not play gives back.
    static const PlayingSound& Empty();

    [[nodiscard]] bool IsLive() const;
    explicit operator bool() const { return IsLive(); }
    // Logs "Can not access the stream because it is already completed!" on an inert handle that
    // allows warnings.
    bool CheckAllow() const;

    // ---- Readers ----
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsSequence() const;
    [[nodiscard]] bool IsPaused() const;
    [[nodiscard]] float Volume() const;  // own volume; 1 when inert
    [[nodiscard]] bool Mute() const;
    [[nodiscard]] bool Loop() const;
    [[nodiscard]] int Loops() const;  // -1 endless; 0 when inert
    [[nodiscard]] bool IgnoreListenerPause() const;
    [[nodiscard]] std::shared_ptr<Engine::AudioClip> Clip() const;
    [[nodiscard]] float Length() const;    // seconds; 0.1 when inert
    [[nodiscard]] float TimeLeft() const;  // seconds; 0.1 when inert
    [[nodiscard]] float Time() const;      // play position in seconds; 0 when inert
    [[nodiscard]] float Pitch() const;     // 1 when inert
    [[nodiscard]] std::string MixerGroup() const;
    explicit operator float() const { return TimeLeft(); }

    // ---- Setters (nothing on an inert handle) ----
    PlayingSound& Volume(float volume);  // a negative volume is taken as 1
    PlayingSound& Pitch(float pitch);
    PlayingSound& MixerGroup(std::string group);
    PlayingSound& Loop(bool loop);
    PlayingSound& Loops(int repetitions);
    PlayingSound& Mute(bool mute);
    PlayingSound& Time(float seconds);
    // On an inert handle the callback is never called.
    PlayingSound& FadeVolume(float target, float duration, Engine::Action callback = {});
    PlayingSound& Pause(bool paused);

    // ---- Listeners (on an inert handle: queued for the next frame) ----
    PlayingSound& OnComplete(const Engine::Action& action);
    PlayingSound& OnStop(const Engine::Action& action);

    // ---- Ending ----
    PlayingSound& Stop();
    PlayingSound& Stop(float fade_duration);
    // Unbinds from the stream; the handle (and every copy) becomes inert.
    void Dispose();
    PlayingSound& Wait() { return *this; }
    // The pooled source of a live handle; false (and null) for a caller's own source or when inert.
    bool TryGetSource(Engine::AudioSource*& source) const;

    // The routine wait: not done while live, nor while sounds are blocked by a scene switch.
    [[nodiscard]] bool IsDone() const;

    // Both inert, or both bound to the same stream.
    friend bool operator==(const PlayingSound& a, const PlayingSound& b);
    friend bool operator==(const PlayingSound& a, std::nullptr_t) { return !a.IsLive(); }
    // A live handle bound to the same stream as this one.
    [[nodiscard]] bool Equals(const PlayingSound& other) const;
    [[nodiscard]] size_t GetHashCode() const;

    // The stream of a live handle, else null (for the audio core).
    [[nodiscard]] std::shared_ptr<AudioStream> stream() const;

private:
    struct State {
        std::shared_ptr<AudioStream> stream;  // null: inert
        bool allowWarnings = false;
        Engine::Action release;  // this handle's stop listener on the stream
    };
    std::shared_ptr<State> m_State;
};

}  // namespace Zelq::Audio

template <>
struct std::hash<Zelq::Audio::PlayingSound> {
    size_t operator()(const Zelq::Audio::PlayingSound& s) const { return s.GetHashCode(); }
};
