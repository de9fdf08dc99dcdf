/*
 * Moves a string's body by hand or by code and leaves the return to the spring. A player's press
 * switches the spring off and sets IsMouseDown, after which Update places the body under the
 * pointer until LetGo switches the spring on again. A press by code only displaces the body, with
 * the spring still working.
 */
#include "music/guitar/GuitarStringInputView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "music/guitar/GuitarEqualizer.h"
#include "music/guitar/GuitarRainbow.h"

namespace MusicalInstruments {

// Called from each entry point because a press may come before Start. The rest point must be
// recorded once, before the body is first moved, or later pulls would be measured from a displaced
// string.
void GuitarStringInputView::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    if (auto* body = m_Rigidbody2D.Get()) {
        const Engine::Vector3 p = body->transform()->position();
        m_InitialPosition = {p.x, p.y};
    }
}

void GuitarStringInputView::Start() { Initialize(); }

void GuitarStringInputView::OnPress(bool isPlayer) {
    Initialize();
    if (auto* equalizer = m_GuitarEqualizer.Get()) equalizer->Play();
    if (auto* rainbow = m_GuitarRainbow.Get()) rainbow->Play();
    if (!isPlayer) {
        Press();
        return;
    }
    if (auto* body = m_Rigidbody2D.Get()) {
        body->SetEnabled(false);
        body->velocity = {};  // held still under the finger
    }
    IsMouseDown = true;
}

void GuitarStringInputView::Press() {
    Initialize();
    auto* body = m_Rigidbody2D.Get();
    if (!body) return;
    // Both axes shift by the radius, so with a radius of 1 the body lands about 1.41 from rest.
    body->transform()->SetPosition({m_InitialPosition.x + m_Radius, m_InitialPosition.y + m_Radius, 0});
}

void GuitarStringInputView::OnCancel(bool) { LetGo(); }

void GuitarStringInputView::OnMouseUp() { LetGo(); }

// Harmless to repeat, as when a mouse-up and a cancel both arrive for one press.
void GuitarStringInputView::LetGo() {
    IsMouseDown = false;
    if (auto* body = m_Rigidbody2D.Get()) body->SetEnabled(true);
}

void GuitarStringInputView::Update() {
    if (!IsMouseDown) return;
    auto* body = m_Rigidbody2D.Get();
    if (!body) return;
    const Engine::Vector3 p = body->transform()->position();
    if ((Engine::Vector2{p.x, p.y} - m_InitialPosition).Magnitude() > m_Radius) LetGo();
    // The string still follows the finger in the frame it is let go.
    auto* camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Engine::Vector2 offset = Engine::Vector2{world.x, world.y} - m_InitialPosition;
    // Keeps the direction and shortens the pull: with a radius of 1, an offset of (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    if (offset.Magnitude() > m_Radius) offset = offset.Normalized() * m_Radius;
    body->transform()->SetPosition({m_InitialPosition.x + offset.x, m_InitialPosition.y + offset.y, 0});
}

void GuitarStringInputView::SetHighlight(bool value) {
    if (auto* highlight = m_HighlightSprite.Get()) highlight->gameObject()->SetActive(value);
}

}  // namespace MusicalInstruments
