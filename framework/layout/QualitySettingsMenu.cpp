/*
 * Lets the player step through the quality levels with two click handlers, a bar and a name. Awake
 * restores the stored level and hooks up the buttons, and OnEnable shows the level in force.
 * Clicks pass through SetLevel, which updates the display and the stored preference, and OnDisable
 * hands targetLevel to QualitySettings.
 */
#include "framework/layout/QualitySettingsMenu.h"

#include "engine/core/PlayerPrefs.h"
#include "framework/layout/QualitySettings.h"

namespace Zelq {

void QualitySettingsMenu::Awake() {
    const int current = QualitySettings::GetQualityLevel();
    const int stored = Engine::PlayerPrefs::GetInt(settingLevelPref, current);
    // An out-of-range stored index is clamped by this call; OnEnable then reads the level back
    // from QualitySettings rather than from the preference.
    if (stored != current) QualitySettings::SetQualityLevel(stored, false);
    levelCount = static_cast<int>(QualitySettings::names().size()) - 1;
    if (auto* up = increaseLevel.Get())
        up->click.AddListener(PointerClickHandler::ClickAction::Bind(this, &QualitySettingsMenu::OnIncrease));
    if (auto* down = decreaseLevel.Get())
        down->click.AddListener(PointerClickHandler::ClickAction::Bind(this, &QualitySettingsMenu::OnDecrease));
}

void QualitySettingsMenu::OnDestroy() {
    // The buttons may outlive the menu; they must not call into it afterwards.
    if (auto* up = increaseLevel.Get())
        up->click.RemoveListener(PointerClickHandler::ClickAction::Bind(this, &QualitySettingsMenu::OnIncrease));
    if (auto* down = decreaseLevel.Get())
        down->click.RemoveListener(PointerClickHandler::ClickAction::Bind(this, &QualitySettingsMenu::OnDecrease));
}

// Also sets targetLevel, which OnDisable applies; without this, opening and closing the menu could
// apply an outdated level.
void QualitySettingsMenu::OnEnable() { SetLevel(QualitySettings::GetQualityLevel()); }

void QualitySettingsMenu::OnDisable() { QualitySettings::SetQualityLevel(targetLevel, true); }

void QualitySettingsMenu::SetLevel(int level) {
    targetLevel = level;
    if (auto* fill = fillProgress.Get()) {
        // With a single level there is nothing to step through: the bar is full.
        const float share = levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
        // Level 3 with a highest index of 5 stretches the bar to 0.6 of its parent's width.
        fill->SetAnchorMax({share, 1});
    }
    if (auto* text = levelName.Get()) text->SetText(GetLevelName(level));
    Engine::PlayerPrefs::SetInt(settingLevelPref, level);
}

std::string QualitySettingsMenu::GetLevelName(int level) const {
    const auto& names = QualitySettings::names();
    // An index outside the list gives an empty name instead of reading past the vector.
    return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : std::string{};
}

}  // namespace Zelq
