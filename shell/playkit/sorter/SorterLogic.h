#pragma once
// The rule of a sorting task: a search condition saying which items belong to the current sort.
// Queries read the condition when they run; the filtered sequence reads it while it is walked,
// so a condition replaced before the walk is the one used.
#include <functional>
#include <ranges>
#include <vector>

namespace SorterLogic {

template <class T>
class SorterLogic {
public:
    using Condition = std::function<bool(const T&)>;

    SorterLogic& SetSearchCondition(Condition condition) {
        m_SearchCondition = std::move(condition);
        return *this;
    }
    [[nodiscard]] bool IsCorrectItem(const T& item) const { return m_SearchCondition(item); }
    // Lazy: the items must outlive the walk.
    [[nodiscard]] auto GetItemsWhichSatisfyCondition(const std::vector<T>& items) const {
        return std::views::filter(std::views::all(items), [this](const T& item) { return m_SearchCondition(item); });
    }
    [[nodiscard]] int GetNumberSatisfyCondition(const std::vector<T>& items) const {
        int n = 0;
        for (const T& item : items)
            if (m_SearchCondition(item)) ++n;
        return n;
    }

private:
    Condition m_SearchCondition;
};

}  // namespace SorterLogic
