#pragma once
// The lesson's progress as a row of flowers: all of their growth stages are shared out over the
// melody's notes, so with the last correct note the last flower is in full bloom.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace MusicalInstruments {

class Flower;
class MelodyTask;

class MelodyProgressBar : public Engine::Component {
public:
    Engine::Ref<MelodyTask> m_MelodyTask;
    std::vector<Engine::Ref<Flower>> m_Flowers;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTaskStart();
    void OnCorrectTonePress();

    std::optional<int> m_TotalNumberOfUpgrades;  // every flower's stages, counted once
    int m_NotesCount = 0;
    int m_TonesCounter = 0;
    int m_UpgradeIndex = 0;
    float m_FlowerUpgradeStep = 0;  // stages per correct note
    Engine::Subscription m_StartListener, m_CorrectListener;
};

}  // namespace MusicalInstruments
