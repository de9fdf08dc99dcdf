#pragma once
// A decorative note beside a bee: each time it shows, it takes a random picture and colour.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MusicalInstruments {

class BeeNote : public Engine::Component {
public:
    struct Renderers {
        Engine::Ref<Engine::SpriteRenderer> ColorPart, Flare;
    };
    struct Sprites {
        std::shared_ptr<Engine::Sprite> ColorPart, Flare;
    };
    Renderers m_SpriteRenderersData;
    std::vector<Sprites> m_SpritesData;
    std::vector<Engine::Color> m_Colors;

    void OnEnable() override;
};

}  // namespace MusicalInstruments
