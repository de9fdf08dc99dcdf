/*
 * Fixes an end time on each enable and rewrites the text every frame with the distance between
 * that time and now.
 */
#include "shell/widgets/CountdownText.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace UI {

std::string CountdownText::Format(std::chrono::system_clock::duration span) {
    using namespace std::chrono;
    if (span < system_clock::duration::zero()) span = -span;
    long long total = duration_cast<seconds>(span).count();  // truncates the fraction
    // The hour wraps at 24: a span of 90061 s (a day, an hour, a minute and a second) gives
    // 01:01:01.
    long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

void CountdownText::Awake() {
    if (!text) text = GetComponent<Engine::UI::Text>();
}

void CountdownText::OnEnable() {
    // ratio<60> makes the number count minutes, so 1.5 puts the end 90 s from now.
    endTime = Engine::Time::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                        std::chrono::duration<double, std::ratio<60>>(timeSpanMinutes));
}

void CountdownText::Update() {
    if (auto* t = text.Get()) t->SetText(Format(endTime - Engine::Time::Now()));
}

}  // namespace UI
