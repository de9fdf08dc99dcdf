#pragma once
// Shows the picture of its sprite renderer blended toward grey by its material's float
// "_GrayscaleAmount" (0 full colour, 1 grey), the jigsaw's greyed board. The grey copy is made on
// the CPU when the amount or the picture changes, just before drawing.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/raster/Material.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

class GrayscaleSprite : public Engine::Component {
public:
    static constexpr std::string_view GRAYSCALE_AMOUNT = "_GrayscaleAmount";

    // The renderer whose picture is shown grey; the one on this object when unset.
    Engine::Ref<Engine::SpriteRenderer> m_Renderer;
    // The material of the board; the scene sets "_GrayscaleAmount" on it (0 when never set).
    Engine::Raster::Material material;

    [[nodiscard]] float Amount() const { return material.GetFloat(GRAYSCALE_AMOUNT, 0.0f); }
    // The picture as given to the renderer (the colour one), or null.
    [[nodiscard]] const std::shared_ptr<Engine::Sprite>& Source() const { return m_Source; }
    // Brings the renderer's picture up to date now; drawing does it by itself.
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Engine::Sprite> m_Source;  // the colour picture
    std::shared_ptr<Engine::Sprite> m_Shown;   // what the renderer shows (the source or its grey copy)
    float m_ShownAmount = 0;
};
