#include "shell/playkit/animation/RotateAroundZ.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateAroundZ::Update() {
    Engine::Vector3 e = transform()->localEulerAngles();
    e.z -= speed * Engine::Time::deltaTime();  // about -z: the angle about +z falls
    transform()->SetLocalEulerAngles(e);
}
