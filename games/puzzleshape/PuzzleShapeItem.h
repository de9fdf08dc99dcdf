#pragma once
// One picture of the shape puzzle: its shapes, the colours they are painted in (shuffled each time
// the picture comes), and a light that comes on 0.5 s after the last shape is in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace PuzzleShape {

class PuzzlePart;

class PuzzleShapeItem : public Engine::Component {
public:
    static constexpr float LIGHT_DELAY = 0.5f;  // seconds from the last shape in to the light

    // ---- Scene data ----
    std::vector<Engine::Ref<PuzzlePart>> m_PuzzleParts;
    std::vector<Engine::Color> m_ColorForParts;  // at least one a shape
    Engine::Ref<Engine::GameObject> m_Light;

    // Raised when every shape of a picture is in.
    static Engine::Event<>& OnPuzzleComplete();

    [[nodiscard]] bool IsComplete() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPuzzlePlace();
    void ShowLight(bool on);
};

}  // namespace PuzzleShape
