#pragma once
// Turns the carousel's scroll moves and the finger's presses into one event: the scroll position
// and whether the finger is still down. A press raises the class-wide OnSelect (the menu then stops
// its glide); a release raises the event with the last position and the finger up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class ScrollRect;
}

class PicturesScroll : public Engine::Component {
public:
    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::Event<Engine::Vector2, bool> m_PlayScrollEvent;  // position (normalized), finger down
    static Engine::Event<>& OnSelect();

    [[nodiscard]] bool PointerDown() const { return m_PointerDown; }
    [[nodiscard]] Engine::Vector2 LastPosition() const { return m_ScrollRectValue; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnValueChanged(Engine::Vector2 position);
    bool m_PointerDown = false;
    Engine::Vector2 m_ScrollRectValue{};
    Engine::Subscription m_ValueChanged;
};
