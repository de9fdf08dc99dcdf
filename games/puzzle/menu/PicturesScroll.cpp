/*
 * Keeps the latest scroll position and finger state and passes both on from two sources: the
 * scroll rect's changes, heard only while enabled, and the mouse button, polled in Update.
 */
#include "games/puzzle/menu/PicturesScroll.h"

#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/ui/ScrollRect.h"

Engine::Event<>& PicturesScroll::OnSelect() {
    static Engine::ClassWide<Engine::Event<>> e([](Engine::Event<>& event) { event.RemoveAllListeners(); });
    return *e;
}

void PicturesScroll::OnEnable() {
    if (auto* scroll = m_ScrollRect.Get())
        m_ValueChanged =
            scroll->onValueChanged.Subscribe(Engine::Delegate<Engine::Vector2>::Bind(this, &PicturesScroll::OnValueChanged));
}

void PicturesScroll::OnDisable() { m_ValueChanged.Reset(); }

void PicturesScroll::Update() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        m_PointerDown = true;
        OnSelect().Invoke();
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        m_PointerDown = false;
        // Lifting the finger from a resting carousel changes no scroll value, so the release has
        // to raise the event itself.
        m_PlayScrollEvent.Invoke(m_ScrollRectValue, false);
    }
}

void PicturesScroll::OnValueChanged(Engine::Vector2 position) {
    m_ScrollRectValue = position;
    m_PlayScrollEvent.Invoke(position, m_PointerDown);
}
