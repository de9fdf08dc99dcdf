/*
 * Funnels pointer callbacks into PlayerPress and PlayerRelease, which apply the input flags and
 * the interface test before calling Press or Cancel. Code that calls those two directly skips the
 * tests. A player's release does nothing unless m_IsPressed is set, so several callbacks for one
 * lift release the key once.
 */
#include "music/keys/NoteInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInputView.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

Engine::Event<NoteInput*>& NoteInput::OnNotePress() {
    static Engine::ClassWide<Engine::Event<NoteInput*>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

void NoteInput::Press(bool isPlayer) {
    m_IsPressed = true;
    // m_IsPressed is already set here, so a listener that asks IsPressed gets true.
    OnNotePress().Invoke(this);
    if (auto* view = m_NoteInputView.Get()) view->OnPress(isPlayer);
    if (auto* helper = m_LongHelper.Get()) helper->Play();
}

void NoteInput::Cancel(bool isPlayer) {
    if (auto* view = m_NoteInputView.Get()) view->OnCancel(isPlayer);
    if (auto* helper = m_LongHelper.Get()) helper->Fade(m_FalloutTime);
    m_IsPressed = false;
}

// The interface test is asked only once both flags allow a press.
void NoteInput::PlayerPress() {
    if (!Interactable || !PlayerInputAvailable) return;
    if (m_PlayerPressFrame == Engine::Time::frameCount()) return;
    if (Utils::IsPointerOverUIObjectRaycast()) return;
    // Noted only for a press that goes through; Down and Enter in the same frame then give one
    // note, not two.
    m_PlayerPressFrame = Engine::Time::frameCount();
    Press(true);
}

void NoteInput::PlayerRelease() {
    // Interactable is not asked here, so OnMouseUp or OnMouseExit can still release a held key
    // that no longer takes new presses.
    if (!PlayerInputAvailable || !m_IsPressed) return;
    if (Utils::IsPointerOverUIObjectRaycast()) return;
    Cancel(true);
}

void NoteInput::OnMouseDown() { PlayerPress(); }
void NoteInput::OnMouseEnter() { PlayerPress(); }
void NoteInput::OnMouseUp() { PlayerRelease(); }
void NoteInput::OnMouseExit() { PlayerRelease(); }

void NoteInput::Update() {
    if (!Interactable || !Engine::Input::GetMouseButtonUp(0)) return;
    auto* camera = Engine::Camera::main();
    auto* collider = GetComponent<Engine::Collider2D>();
    if (!camera || !collider) return;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Only the key whose collider is picked at the pointer reacts; if OnMouseUp came first,
    // PlayerRelease finds the key idle.
    if (Engine::Physics2D::PickAt({world.x, world.y}) == collider) PlayerRelease();
}

}  // namespace MusicalInstruments
