#pragma once
// Turns its object about its own position, clockwise seen from the camera (axis (0, 0, -1)).
#include "engine/core/Component.h"

class RotateAroundZ : public Engine::Component {
public:
    float speed = 1;  // degrees per second of game time
    void Update() override;
};
