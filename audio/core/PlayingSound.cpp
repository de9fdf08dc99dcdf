/*
 * Implements the sound handle on a state shared by all its copies, which holds the stream while
 * the sound lasts. The constructor hooks a release listener to the stream's OnStop; when it runs,
 * the state lets go of the stream and every copy turns inert at once. Readers and setters first
 * pass IsLive, which is silent, or CheckAllow, which may log, and then forward to the stream.
 * Dispose breaks the same link from the handle's side.
 */
#include "audio/core/PlayingSound.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/core/AudioStream.h"
#include "audio/core/AudioStreamContainer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Audio {

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) {
    if (!stream || !stream->playing) return;
    m_State = std::make_shared<State>();
    m_State->stream = stream;
    m_State->allowWarnings = true;
    // The listener holds the state weakly. A strong pointer would close a ring from state to
    // stream to listener and back, keeping them all alive. Once the last handle is gone, the lock
    // fails and the call does nothing.
    std::weak_ptr<State> weak = m_State;
    m_State->release = Engine::Action([weak] {
        if (auto state = weak.lock()) {
            state->stream.reset();
            state->release = {};
        }
    });
    // The same delegate is kept in the state so that Dispose can find and remove exactly this
    // listener.
    stream->OnStop += m_State->release;
}

const PlayingSound& PlayingSound::Empty() {
    static const PlayingSound empty;
    return empty;
}

bool PlayingSound::IsLive() const { return m_State && m_State->stream; }

std::shared_ptr<AudioStream> PlayingSound::stream() const { return m_State ? m_State->stream : nullptr; }

// A default-made handle has no state and fails silently; one that was bound and has ended logs a
// message.
bool PlayingSound::CheckAllow() const {
    if (IsLive()) return true;
    if (m_State && m_State->allowWarnings)
        Utility::ZelqDebugExtensions::Log(Utility::ZelqDebug::Audio,
                                          "Can not access the stream because it is already completed!");
    return false;
}

// ---- Readers ---------------------------------------------------------------------------------------

bool PlayingSound::IsPlaying() const { return IsLive() && m_State->stream->playing; }
// Tests IsLive rather than CheckAllow, as IsPlaying does, so polling a finished sound logs
// nothing.
bool PlayingSound::IsSequence() const { return IsLive() && m_State->stream->IsSequence(); }
bool PlayingSound::IsPaused() const { return CheckAllow() && m_State->stream->paused; }
float PlayingSound::Volume() const { return CheckAllow() ? m_State->stream->volume_self : 1.0f; }
bool PlayingSound::Mute() const { return CheckAllow() && m_State->stream->mute_self; }

bool PlayingSound::Loop() const {
    if (!CheckAllow()) return false;
    const auto& s = *m_State->stream;
    if (s.sequence_playing) return s.sequence_playing->repeats == -1;
    return s.src && s.src->loop();
}

// A sequence reports its own repeat count, while a single clip knows only -1 or 0. For a sequence
// with 3 repeats this gives 3 and Loop() gives false.
int PlayingSound::Loops() const {
    if (!CheckAllow()) return 0;
    const auto& s = *m_State->stream;
    if (s.sequence_playing) return s.sequence_playing->repeats;
    return s.src && s.src->loop() ? -1 : 0;
}

bool PlayingSound::IgnoreListenerPause() const {
    if (!CheckAllow()) return false;
    const auto& s = *m_State->stream;
    return s.src && s.src->ignoreListenerPause();
}

std::shared_ptr<Engine::AudioClip> PlayingSound::Clip() const {
    if (!IsLive()) return nullptr;
    const auto& s = *m_State->stream;
    return s.src ? s.src->clip() : nullptr;
}

// Silent on an inert handle, whereas TimeLeft goes through CheckAllow and may log.
float PlayingSound::Length() const { return IsLive() ? m_State->stream->GetLength() : 0.1f; }
float PlayingSound::TimeLeft() const { return CheckAllow() ? m_State->stream->GetTimeLeft() : 0.1f; }

float PlayingSound::Time() const {
    if (!CheckAllow()) return 0.0f;
    const auto& s = *m_State->stream;
    return s.src ? s.src->time() : 0.0f;
}

float PlayingSound::Pitch() const { return CheckAllow() ? m_State->stream->pitch_self : 1.0f; }

std::string PlayingSound::MixerGroup() const {
    if (!CheckAllow()) return {};
    const auto& s = *m_State->stream;
    return s.src ? s.src->outputAudioMixerGroup() : std::string();
}

// ---- Setters ---------------------------------------------------------------------------------------

PlayingSound& PlayingSound::Volume(float volume) {
    if (CheckAllow()) m_State->stream->SetVolume(volume < 0.0f ? 1.0f : volume);
    return *this;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
    if (CheckAllow()) m_State->stream->SetPitch(pitch);
    return *this;
}

PlayingSound& PlayingSound::MixerGroup(std::string group) {
    if (CheckAllow()) m_State->stream->SetOutputMixerGroup(std::move(group));
    return *this;
}

PlayingSound& PlayingSound::Loop(bool loop) {
    if (CheckAllow()) m_State->stream->SetLoops(loop ? -1 : 0);
    return *this;
}

PlayingSound& PlayingSound::Loops(int repetitions) {
    if (CheckAllow()) m_State->stream->SetLoops(repetitions);
    return *this;
}

PlayingSound& PlayingSound::Mute(bool mute) {
    if (CheckAllow()) m_State->stream->SetMute(mute);
    return *this;
}

PlayingSound& PlayingSound::Time(float seconds) {
    if (CheckAllow())
        if (auto* src = m_State->stream->src.Get()) src->SetTime(seconds);
    return *this;
}

PlayingSound& PlayingSound::FadeVolume(float target, float duration, Engine::Action callback) {
    // SetSmoothVolume takes the duration before the target, the reverse of this method's order.
    if (CheckAllow()) m_State->stream->SetSmoothVolume(duration, target, std::move(callback));
    return *this;
}

PlayingSound& PlayingSound::Pause(bool paused) {
    if (CheckAllow()) m_State->stream->Pause(paused);
    return *this;
}

// ---- Listeners -------------------------------------------------------------------------------------

PlayingSound& PlayingSound::OnComplete(const Engine::Action& action) {
    if (IsLive()) {
        // The error is only a notice for the editor; the listener is added all the same.
        if (Engine::Application::isEditor() && Loops() < 0)
            Utility::ZelqDebugExtensions::Error(Utility::ZelqDebug::Audio, AudioStream::wrongOnCompleteSubscribe);
        m_State->stream->OnComplete.Add(action);
    } else {
        // Called just for its log message, as the handle is known to be inert here. The action
        // then runs on the next frame, so a caller who subscribes too late still gets its
        // callback.
        CheckAllow();
        if (action) NextFrameCall::Add(action);
    }
    return *this;
}

PlayingSound& PlayingSound::OnStop(const Engine::Action& action) {
    if (IsLive()) {
        m_State->stream->OnStop += action;
    } else {
        CheckAllow();
        if (action) NextFrameCall::Add(action);
    }
    return *this;
}

// ---- Ending ----------------------------------------------------------------------------------------

PlayingSound& PlayingSound::Stop() {
    if (IsLive()) {
        auto s = m_State->stream;  // the stop releases this handle
        s->Stop();
    }
    return *this;
}

PlayingSound& PlayingSound::Stop(float fade_duration) {
    if (IsLive()) {
        // The local pointer keeps the stream alive through the call, since the release listener
        // may empty the state meanwhile.
        auto s = m_State->stream;
        s->Stop(fade_duration);
    }
    return *this;
}

// Lets go of the stream without stopping it. The state is emptied first, which turns all copies
// inert, and the listener is removed while `s` still holds the stream; `release` is cleared last
// because the removal needs it.
void PlayingSound::Dispose() {
    if (!IsLive()) return;
    auto s = std::exchange(m_State->stream, nullptr);
    s->OnStop -= m_State->release;
    m_State->release = {};
}

bool PlayingSound::TryGetSource(Engine::AudioSource*& source) const {
    source = nullptr;
    if (!CheckAllow()) return false;
    const auto& s = *m_State->stream;
    if (!s.IsPooled()) return false;
    source = s.src.Get();
    return source != nullptr;
}

// Being inert is not enough: even a sound that ended normally keeps its waiter until IsValidPlay
// returns true.
bool PlayingSound::IsDone() const {
    if (IsLive()) return false;
    return AudioControllerBase::IsValidPlay();
}

// ---- Equality --------------------------------------------------------------------------------------

bool operator==(const PlayingSound& a, const PlayingSound& b) {
    const bool la = a.IsLive(), lb = b.IsLive();
    // With at least one side inert, they are equal only if both are. Equals differs here: it gives
    // false for two inert handles.
    if (!la || !lb) return la == lb;
    return a.m_State->stream == b.m_State->stream;
}

bool PlayingSound::Equals(const PlayingSound& other) const {
    return other.IsLive() && IsLive() && other.m_State->stream == m_State->stream;
}

// Agrees with ==, as all inert handles hash like a null pointer. The value therefore changes when
// a sound ends, so a live handle is no lasting key for an unordered container.
size_t PlayingSound::GetHashCode() const { return std::hash<const AudioStream*>{}(IsLive() ? m_State->stream.get() : nullptr); }

}  // namespace Zelq::Audio
