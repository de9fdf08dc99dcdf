#pragma once
// The count-down of a timed page: the time left as seconds and hundredths ("15:00", "09:99"; the
// minutes are not shown), red in the last ten seconds; when it runs out the page finishes and the
// timer's object goes away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Text;
}
class FinishDrawing;

class TimerController : public Engine::Component {
public:
    static constexpr float RED_BELOW = 10;   // seconds
    static constexpr float DONE_AT = 0.05f;  // seconds left that count as none

    Engine::Ref<Engine::UI::Text> Timer;
    Engine::Ref<::FinishDrawing> FinishDrawing;
    float TimeinSec = 0;

    // Starts the count-down now, over `timeInSec` seconds of game time.
    void Init(float timeInSec);
    [[nodiscard]] bool IsRunning() const { return _timerOn; }
    // The text for `left` seconds: the seconds component (0..59) and the hundredths.
    [[nodiscard]] static std::string Format(float left);

    void Update() override;

private:
    bool _timerOn = false;
    float _startTime = 0;
};
