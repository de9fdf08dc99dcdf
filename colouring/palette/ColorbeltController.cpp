/*
 * Turns pointer movement into rotation of a UI rectangle. The start of a drag stores a pointer
 * position; each step then measures from the stored position, rotates the belt and stores the
 * current position, so a step's angle depends on that step alone.
 */
#include "colouring/palette/ColorbeltController.h"

#include <cmath>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

bool ColorbeltController::Pointer(Engine::Vector2& at) {
    if (Engine::Input::GetMouseButton(0)) {
        at = Engine::Input::mousePosition();
        return true;
    }
    if (Engine::Input::touchCount() > 0) {
        at = Engine::Input::GetTouch(0).position;
        return true;
    }
    return false;
}

void ColorbeltController::Start() {
    if (auto* belt = ColorBelt.Get()) {
        const Engine::Vector2 p = belt->anchoredPosition();
        x0 = p.x, y0 = p.y;
    }
}

void ColorbeltController::OnDisable() { m_Sound.Stop(); }

void ColorbeltController::OnBeginDrag(Engine::UI::PointerEventData&) {
    Engine::Vector2 at;
    if (!Pointer(at)) return;
    x1 = at.x, y1 = at.y;
}

void ColorbeltController::OnDrag(Engine::UI::PointerEventData&) {
    if (!_started || _spinBlocker) return;
    Engine::Vector2 at;
    if (!Pointer(at)) {
        CurrentAngle = _newAngle;
        return;
    }
    x2 = at.x, y2 = at.y;
    const float dx = x2 - x1, dy = y2 - y1;
    const float direction = std::atan2(dy, dx) * Engine::Mathf::Rad2Deg;
    const float distance = std::sqrt(dx * dx + dy * dy) * DEGREES_PER_PIXEL;
    // A step of 30 right and 40 up is 50 pixels long at about 53 degrees and turns the belt by 50
    // * 0.25 = 12.5 degrees; 30 left and 40 down gives -12.5.
    _newAngle = direction >= 0 ? distance : -distance;
    if (auto* belt = ColorBelt.Get()) {
        float z = std::fmod(belt->localEulerAngles().z, 360.0f);
        // fmod keeps the sign of its first argument, so -30 stays -30 and becomes 330 here.
        if (z < 0) z += 360.0f;
        belt->SetLocalEulerAngles({0, 0, z + _newAngle});
    }
    // Started only once the last roll has ended, otherwise each drag step would stack another
    // sound.
    if (!m_Sound.IsPlaying()) m_Sound = Zelq::AudioController::PlaySound(ROLL_SOUND, Zelq::StreamGroup::FX, 1.0f, false);
    x1 = x2, y1 = y2;
}
