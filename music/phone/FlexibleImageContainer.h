#pragma once
// A row of digit pictures on the phone's display that grows one cell per digit and shrinks its
// cells as it fills, so eight digits still fit. Image 0 stands in the scene; the others are copies
// of it made on demand.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {
class Sprite;
}

class FlexibleImageContainer : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::Image>> m_Images;  // image 0 is scene data
    Engine::Ref<Engine::UI::GridLayoutGroup> m_Grid;

    [[nodiscard]] const std::vector<Engine::Ref<Engine::UI::Image>>& Images() const { return m_Images; }
    // No digit yet: image 0 has no picture.
    [[nodiscard]] bool IsEmpty() const;

    void AddImage(std::shared_ptr<Engine::Sprite> sprite);
    // Makes room for the next picture: shows the next cell, copying image 0 when there is none.
    void CreateSell();
    // Shrinks the cells by 100 / index (integer division) while the index is below the column count.
    void CalculateCellSize();
    // Back to the start size, every picture cleared and hidden. The spacing goes back to the
    // scene's too, so a new number is laid out like the first.
    void ResetImages();

    void Awake() override;

    [[nodiscard]] float CellSize() const { return m_SizeOneSell; }

private:
    float m_SizeOneSell = 0;    // canvas units
    float m_SizeContainer = 0;  // the grid's width
    int m_CurrentIndexOfImage = 0;
    float m_MaxCellSize = 0;
    Engine::Vector2 m_StartSpacing{};
};
