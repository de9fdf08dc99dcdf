/*
 * Fills a grid with pictures one by one, making the cells smaller as their number grows. Awake
 * takes the start size, width and spacing from the grid, and the later sums build on them, so it
 * has to run before the first picture is added. AddImage lets CreateSell prepare the cell at the
 * current index, sets the picture there and moves the index on. ResetImages hides the cells but
 * keeps them for the next number.
 */
#include "music/phone/FlexibleImageContainer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include <string>
#include "engine/core/Transform.h"

void FlexibleImageContainer::Awake() {
    auto* grid = m_Grid.Get();
    if (!grid) return;
    m_SizeContainer = grid->gameObject()->rectTransform()->rect().width;
    m_SizeOneSell = m_MaxCellSize = grid->cellSize.x;
    m_StartSpacing = grid->spacing;
}

bool FlexibleImageContainer::IsEmpty() const {
    auto* first = m_Images.empty() ? nullptr : m_Images.front().Get();
    return !first || !first->sprite();
}

void FlexibleImageContainer::AddImage(std::shared_ptr<Engine::Sprite> sprite) {
    CreateSell();
    const auto index = static_cast<size_t>(m_CurrentIndexOfImage);
    if (index < m_Images.size())
        if (auto* image = m_Images[index].Get()) image->SetSprite(std::move(sprite));
    ++m_CurrentIndexOfImage;
}

void FlexibleImageContainer::CreateSell() {
    CalculateCellSize();
    const auto index = static_cast<size_t>(m_CurrentIndexOfImage);
    // Cells left from an earlier number are shown again instead of copied.
    if (index < m_Images.size()) {
        if (auto* image = m_Images[index].Get()) image->gameObject()->SetActive(true);
        return;
    }
    auto* first = m_Images.empty() ? nullptr : m_Images.front().Get();
    if (!first) return;
    // A new cell like image 0: its size and look, no picture yet.
    auto* copy = Engine::GameObject::CreateUI(first->gameObject()->name() + " " + std::to_string(m_Images.size()), transform());
    copy->rectTransform()->SetSizeDelta(first->rectTransform()->sizeDelta());
    auto* image = copy->AddComponent<Engine::UI::Image>();
    image->SetColor(first->color());
    image->preserveAspect = first->preserveAspect;
    image->raycastTarget = first->raycastTarget;
    m_Images.emplace_back(image);
    auto* grid = m_Grid.Get();
    if (!grid) return;
    // The n cells have n - 1 gaps between them, and a negative gap makes them overlap: a width of
    // 400 with across at 460 and n = 4 gives -60 / 3 = -20.
    const float n = static_cast<float>(m_Images.size());
    const float across = m_SizeOneSell * n / static_cast<float>(grid->constraintCount);
    // Overlap the cells rather than run out of the display.
    if (across > m_SizeContainer && n > 1) grid->spacing = {(m_SizeContainer - across) / (n - 1), 0};
}

void FlexibleImageContainer::CalculateCellSize() {
    auto* grid = m_Grid.Get();
    if (!grid) return;
    // Each call takes its step off the size the last one left, so it must run once per picture. A
    // start size of 300 goes to 200, 150 and 117 at indexes 1, 2 and 3; index 0 keeps the full
    // size and avoids a division by zero.
    if (m_CurrentIndexOfImage >= 1 && m_CurrentIndexOfImage < grid->constraintCount) {
        // Whole steps, as the row was laid out: 100, then 50, 33, 25 ...
        m_SizeOneSell -= static_cast<float>(100 / m_CurrentIndexOfImage);  // NOLINT(bugprone-integer-division)
        grid->cellSize = {m_SizeOneSell, m_SizeOneSell};
    }
}

void FlexibleImageContainer::ResetImages() {
    if (auto* grid = m_Grid.Get()) {
        grid->cellSize = {m_MaxCellSize, m_MaxCellSize};
        grid->spacing = m_StartSpacing;
    }
    // CalculateCellSize subtracts from this value, so it must go back together with the grid's
    // cell size.
    m_SizeOneSell = m_MaxCellSize;
    m_CurrentIndexOfImage = 0;
    for (auto& ref : m_Images)
        if (auto* image = ref.Get()) {
            // Clearing image 0 is what makes IsEmpty true again.
            image->SetSprite(nullptr);
            image->gameObject()->SetActive(false);
        }
}
