#pragma once
// A guitar string's look: the child grabs it and pulls it about, never more than m_Radius from its
// rest point; let go, its spring body takes it back and it twangs. A pluck by code (the melody
// playback) flicks it out to the edge of the radius and lets it spring back. Every pluck makes the
// equalizer jump and sends the rainbows flowing.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class SpringJoint2D;
class SpriteRenderer;
}  // namespace Engine

namespace MusicalInstruments {

class GuitarEqualizer;
class GuitarRainbow;

class GuitarStringInputView : public NoteInputView, public Engine::IMouseUp {
public:
    Engine::Ref<GuitarEqualizer> m_GuitarEqualizer;  // may be absent
    Engine::Ref<GuitarRainbow> m_GuitarRainbow;      // may be absent
    Engine::Ref<Engine::SpringJoint2D> m_Rigidbody2D;
    float m_Radius = 1;  // world units the string can be pulled from its rest point
    Engine::Ref<Engine::SpriteRenderer> m_HighlightSprite;

    Engine::Vector2 m_InitialPosition{};  // the body's rest point, world units
    bool IsMouseDown = false;             // the child holds the string

    void Start() override;
    void Update() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool value) override;
    void OnMouseUp() override;

    // The automatic pluck: out to the radius's corner, then left to the spring.
    void Press();

private:
    void Initialize();
    void LetGo();

    bool m_Initialized = false;
};

}  // namespace MusicalInstruments
