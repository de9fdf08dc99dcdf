#pragma once
// The one listener: master volume over every source, and the global pause.
namespace Engine {

class AudioListener {
public:
    AudioListener() = delete;  // class-wide only; there is one listener per process

    [[nodiscard]] static float volume();  // 0..1; 1 at start
    static void SetVolume(float volume);  // clamped to 0..1
    // While paused, sources that do not ignore the listener pause hold their position in silence;
    // they still count as playing.
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);
};

}  // namespace Engine
