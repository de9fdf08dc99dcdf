#pragma once
// Shows the time left until `timeSpanMinutes` after it was enabled, as "hh:mm:ss" (days dropped,
// whole seconds); once the end has passed, the time since the end in the same form.
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Text;
}

namespace UI {

class CountdownText : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> text;
    float timeSpanMinutes = 0;
    std::chrono::system_clock::time_point endTime{};

    // "hh:mm:ss" of the span's magnitude, days dropped, fractions of a second dropped.
    [[nodiscard]] static std::string Format(std::chrono::system_clock::duration span);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace UI
