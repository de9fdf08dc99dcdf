/*
 * Keeps a growth index and shows the picture at that index, switching the others off.
 */
#include "music/lesson/Flower.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace MusicalInstruments {

// Four pictures give 3; none would give -1, which is raised to 0.
int Flower::UpgradesNumber() const { return std::max(0, static_cast<int>(m_Upgrades.size()) - 1); }

bool Flower::IsFullyUpgrade() const {
    if (m_Upgrades.empty()) return true;
    const auto* last = m_Upgrades.back().Get();
    // Read from the picture, not from m_UpgradeIndex, so until Show has run the scene's own setup
    // decides.
    return last && last->activeSelf();
}

void Flower::ClearUpgrade() {
    m_UpgradeIndex = 0;
    Show(0);
}

void Flower::Upgrade() {
    if (m_UpgradeIndex >= UpgradesNumber()) return;
    ++m_UpgradeIndex;
    Show(m_UpgradeIndex);
}

void Flower::Show(int index) {
    for (size_t i = 0; i < m_Upgrades.size(); ++i)
        if (auto* picture = m_Upgrades[i].Get()) picture->SetActive(static_cast<int>(i) == index);
}

}  // namespace MusicalInstruments
