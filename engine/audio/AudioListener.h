#pragma once
// The one listener of the process, and the component that marks the object that hears.
//
// The class-wide calls set the master volume over every source and the global pause. As a component
// an AudioListener sits on the object that hears a scene (usually its camera); one is enabled at a
// time, and a second one enabled is reported, as it would hear the same sounds twice over. A scene
// loaded on top of another (an offer's own scene) switches its own listener off.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    [[nodiscard]] static float volume();  // 0..1; 1 at start
    static void SetVolume(float volume);  // clamped to 0..1
    // While paused, sources that do not ignore the listener pause hold their position in silence;
    // they still count as playing.
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);

    // Listener components that are active and enabled.
    [[nodiscard]] static int enabledCount();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
