#pragma once
// A text that bursts: plays the "burst" animation of its skeleton once, at its own speed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SkeletonAnimation;
namespace UI {
class Text;
}
}  // namespace Engine

class ExplosiveText : public Engine::Component {
public:
    static constexpr const char* ANIMATION = "burst";
    Engine::Ref<Engine::SkeletonAnimation> explosion;  // nothing happens while it is missing or off
    Engine::Ref<Engine::UI::Text> text;
    float timeScale = 1;

    void Play();
};
