#pragma once
// The colour belt that turns under the finger: each drag step turns it by a quarter of a degree per
// pixel moved, forward when the step points up or to the right (its direction angle is 0 to 180
// degrees), back otherwise, with the "roll" sound while it turns. It turns only once started (the
// colour picker starts it with the page) and not while blocked.
#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class RectTransform;
}
class ColorPickerController;

class ColorbeltController : public Engine::Component,
                            public Engine::UI::IInitializePotentialDragHandler,
                            public Engine::UI::IBeginDragHandler,
                            public Engine::UI::IDragHandler {
public:
    static constexpr float DEGREES_PER_PIXEL = 0.25f;
    static constexpr const char* ROLL_SOUND = "roll";

    Engine::Ref<::ColorPickerController> ColorPickerController;
    Engine::Ref<Engine::RectTransform> ColorBelt;  // the rectangle that turns

    float CurrentAngle = 0, _newAngle = 0;  // degrees
    float x0 = 440, y0 = 40;                // the belt's place, taken when it first runs
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // the last and the current pointer, pixels
    bool _spinBlocker = false, _started = false;
    Zelq::Audio::PlayingSound m_Sound;

    void CustomStart() { _started = true; }
    void SetFirstColors() {}
    void BlockSpin(bool blocked) { _spinBlocker = blocked; }

    void Start() override;
    void OnDisable() override;
    // The belt follows from the first pixel moved, within the frame.
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;

private:
    // The mouse while its button is held, else the first touch; false without either.
    static bool Pointer(Engine::Vector2& at);
};
