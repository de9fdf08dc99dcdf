#pragma once
// The flash of a burst: a sprite that swells and brightens over the first third of its time, fades
// over the next third, turning a little all the while, then hides. Sprite and colour are drawn from
// the lists at each burst.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Fireworks {

class Firework : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    std::vector<std::shared_ptr<Engine::Sprite>> m_Sprites;
    std::vector<Engine::Color> m_Colors;
    float m_TargetScale = 1;
    float m_Angle = 30;    // degrees; the flash turns to a random angle within ±this
    float m_Duration = 1;  // seconds

    // Shows the flash at `spawnPosition`; the returned sequence ends when it has hidden again.
    Engine::Sequence Play(Engine::Vector3 spawnPosition);
};

}  // namespace Fireworks
