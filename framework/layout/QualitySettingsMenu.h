#pragma once
// A small menu that steps through the quality levels. Browsing only previews the level (the bar
// and the name follow it, and the choice is kept under "QualitySettingsLevel"); the level takes
// effect, with its expensive changes, when the menu is disabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/clicks/PointerClickBase.h"

namespace Zelq {

class QualitySettingsMenu : public Engine::Component {
public:
    static constexpr const char* settingLevelPref = "QualitySettingsLevel";

    Engine::Ref<Engine::UI::Text> levelName;
    Engine::Ref<Engine::RectTransform> fillProgress;  // its right anchor shows the level
    Engine::Ref<PointerClickHandler> increaseLevel;
    Engine::Ref<PointerClickHandler> decreaseLevel;
    int targetLevel = 0;
    int levelCount = 0;  // the highest level index

    void SetLevel(int level);
    void IncreaseLevel() { SetLevel(targetLevel + 1 > levelCount ? levelCount : targetLevel + 1); }
    void DecreseLevel() { SetLevel(targetLevel - 1 < 0 ? 0 : targetLevel - 1); }
    // The level's name in the settings.
    [[nodiscard]] virtual std::string GetLevelName(int level) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnIncrease(Engine::UI::PointerEventData&) { IncreaseLevel(); }
    void OnDecrease(Engine::UI::PointerEventData&) { DecreseLevel(); }
};

}  // namespace Zelq
