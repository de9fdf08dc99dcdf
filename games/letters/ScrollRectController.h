#pragma once
// The sign list's memory: it comes back where the child left it; on the very first visit of a
// scene it scrolls to its end and back once, to show there is more.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class ScrollRect;
}

namespace LearnEnglishLettersAndNumbers {

class ScrollRectController : public Engine::Component {
public:
    static constexpr const char* KEY = "IsShowcaseOccured";  // followed by the scene's name
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    float _scrollToEndDuration = 0.6f;  // seconds back to the stored position
    float _interval = 0.5f;             // seconds of pause at the end of the showcase
    float _duration = 3.0f;             // seconds of the way back (the way there takes half)
    Engine::Ease _ease = Engine::Ease::InOutSine;
    std::string ScrollRectValuePrefs = "ScrollRectValue";  // the preference key of the stored position

    void Start() override;
    void OnDisable() override;

private:
    [[nodiscard]] float Position() const;
    void SetPosition(float p);
    Engine::Tween m_Scroll;
    Engine::Sequence m_Showcase;
};

}  // namespace LearnEnglishLettersAndNumbers
