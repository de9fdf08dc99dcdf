#pragma once
// Components that scenes carry for their one small effect, or only as markers.
#include "engine/core/Component.h"

// Stops the engine from turning touches into mouse events.
class DisableSimulateMouseAsTouch : public Engine::Component {
public:
    // Whether touches also arrive as mouse events; the platform layer reads it.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);
    void Start() override { SetSimulateMouseWithTouches(false); }
};

// Markers without behaviour.
class SetFixedScale : public Engine::Component {};
class PlayerPrefsClear : public Engine::Component {};

// Makes its object persistent across scene loads when created.
class DontDestroy : public Engine::Component {
public:
    void Awake() override;
};
