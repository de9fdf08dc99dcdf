#pragma once
// One playable key, pad, string or tube of an instrument. It turns the child's touches into presses
// and releases: a finger that lands on the key or slides onto it presses it, and a finger that is
// lifted or slides off releases it, so sliding across the keyboard plays every key it reaches.
// Code (the melody playback, the scene controller) presses and releases keys the same way with
// `isPlayer` false. Every press is announced on one class-wide event, before the key's look
// animates and before its note sounds, so a listener may still change the key.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInputView.h"
#include "music/notes/Tone.h"

namespace MusicalInstruments {

class NoteInput : public Engine::Component,
                  public Engine::IMouseDown,
                  public Engine::IMouseUp,
                  public Engine::IMouseEnter,
                  public Engine::IMouseExit {
public:
    // ---- Scene data ----
    bool PlayerInputAvailable = true;  // the child may play the key at all (off during a playback)
    bool Interactable = true;          // the key takes a new press (the lesson leaves only the awaited key on)
    MusicalInstruments::Tone m_Tone;
    Engine::Ref<MusicalInstruments::NoteInputView> m_NoteInputView;  // may be absent: the key still sounds
    Engine::Ref<AudioHelper> m_LongHelper;                           // plays the key's note
    Engine::Ref<AudioHelper> m_EndingHelper;                         // a second player; nothing plays it
    float m_FalloutTime = 0.5f;                                      // seconds the note fades after a release

    [[nodiscard]] const MusicalInstruments::Tone& Tone() const { return m_Tone; }
    [[nodiscard]] MusicalInstruments::NoteInputView* NoteInputView() const { return m_NoteInputView.Get(); }
    [[nodiscard]] AudioHelper* LongHelper() const { return m_LongHelper.Get(); }
    [[nodiscard]] AudioHelper* EndingHelper() const { return m_EndingHelper.Get(); }
    [[nodiscard]] bool IsPressed() const { return m_IsPressed; }

    // Every press, by the child or by code. Listeners add themselves when enabled and remove
    // themselves when disabled.
    static Engine::Event<NoteInput*>& OnNotePress();

    // Held from now on (a held key is pressed again: its note restarts); raises OnNotePress, then
    // the look's press, then the note.
    void Press(bool isPlayer);
    // The look's release, then the note fades over m_FalloutTime; an idle key runs both too.
    void Cancel(bool isPlayer);

    // ---- Pointer rules (the key's collider) ----
    void OnMouseDown() override;
    void OnMouseEnter() override;
    void OnMouseUp() override;
    void OnMouseExit() override;
    // Releases a key reached by sliding when the finger is lifted over it.
    void Update() override;

private:
    void PlayerPress();
    void PlayerRelease();

    bool m_IsPressed = false;
    int m_PlayerPressFrame = -1;  // a finger that lands on the key enters and presses it in one frame: one press
};

}  // namespace MusicalInstruments
