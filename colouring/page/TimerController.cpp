/*
 * Runs a page's count-down from the moment Init records the start on the game clock. Update works
 * out the time left from that start, not by adding up frame times, then either refreshes the text
 * or ends the page.
 */
#include "colouring/page/TimerController.h"

#include <fmt/format.h>

#include <cmath>

#include "colouring/page/FinishDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void TimerController::Init(float timeInSec) {
    _timerOn = true;
    TimeinSec = timeInSec;
    _startTime = Engine::Time::time();
}

std::string TimerController::Format(float left) {
    // Rounds to milliseconds first, then cuts to hundredths: 75.5 s gives 75500 ms, shown as
    // "15:50".
    const long long ms = std::llround(static_cast<double>(left) * 1000.0);
    const long long seconds = (ms / 1000) % 60, hundredths = (ms % 1000) / 10;
    return fmt::format("{:02}:{:02}", seconds, hundredths);
}

void TimerController::Update() {
    if (!_timerOn) return;
    const float left = TimeinSec - (Engine::Time::time() - _startTime);
    if (left <= DONE_AT) {
        // Cleared before Finish is called, so no later Update can finish the page again.
        _timerOn = false;
        if (auto* finish = FinishDrawing.Get()) finish->Finish(false);
        gameObject()->SetActive(false);
        return;
    }
    if (auto* text = Timer.Get()) {
        text->SetColor(left < RED_BELOW ? Engine::Color{1, 0, 0, 1} : Engine::Color{1, 1, 1, 1});
        text->SetText(Format(left));
    }
}
