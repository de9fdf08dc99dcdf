/*
 * Turns the count of correct notes into a total of growth stages and hands the difference to the
 * flowers in list order, filling one before moving to the next. OnTaskStart sets the counters and
 * the share per note that OnCorrectTonePress relies on.
 */
#include "music/lesson/MelodyProgressBar.h"

#include <algorithm>
#include <cmath>

#include "music/lesson/Flower.h"
#include "music/lesson/MelodyTask.h"

namespace MusicalInstruments {

void MelodyProgressBar::OnEnable() {
    if (auto* task = m_MelodyTask.Get()) {
        m_StartListener = task->OnTaskStart.Subscribe(Engine::Action::Bind(this, &MelodyProgressBar::OnTaskStart));
        m_CorrectListener =
            task->OnCorrectTonePress.Subscribe(Engine::Action::Bind(this, &MelodyProgressBar::OnCorrectTonePress));
    }
}

void MelodyProgressBar::OnDisable() {
    m_StartListener.Reset();
    m_CorrectListener.Reset();
}

void MelodyProgressBar::OnTaskStart() {
    // An empty optional, not 0, marks the uncounted state, so a row with no stages is counted once
    // too.
    if (!m_TotalNumberOfUpgrades) {
        int total = 0;
        for (const auto& ref : m_Flowers)
            if (auto* flower = ref.Get()) total += flower->UpgradesNumber();
        m_TotalNumberOfUpgrades = total;
    }
    for (const auto& ref : m_Flowers)
        if (auto* flower = ref.Get()) flower->ClearUpgrade();
    m_TonesCounter = 0;
    m_UpgradeIndex = 0;
    auto* task = m_MelodyTask.Get();
    m_NotesCount = task ? task->NotesCount() : 0;
    // A melody without notes grows nothing (and divides nothing by zero).
    m_FlowerUpgradeStep =
        m_NotesCount > 0 ? static_cast<float>(*m_TotalNumberOfUpgrades) / static_cast<float>(m_NotesCount) : 0.0f;
}

void MelodyProgressBar::OnCorrectTonePress() {
    ++m_TonesCounter;
    // In 32-bit floats, as the stages were shared out; never past the last stage.
    const float wanted = std::ceil(m_FlowerUpgradeStep * static_cast<float>(m_TonesCounter));
    // 12 stages over 8 notes give 1.5 a note, so the targets run 2, 3, 5, 6. The cap comes before
    // the cast because a float too large for int has no defined result.
    const int target = std::clamp(static_cast<int>(std::min(wanted, 1e6f)), 0, m_TotalNumberOfUpgrades.value_or(0));
    int diff = target - m_UpgradeIndex;
    if (diff <= 0) return;
    m_UpgradeIndex = target;
    for (const auto& ref : m_Flowers) {
        auto* flower = ref.Get();
        if (!flower) continue;
        // What one flower cannot take stays in diff for the next.
        while (diff > 0 && !flower->IsFullyUpgrade()) {
            flower->Upgrade();
            --diff;
        }
        if (diff == 0) break;
    }
}

}  // namespace MusicalInstruments
