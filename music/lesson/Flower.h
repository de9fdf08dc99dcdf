#pragma once
// One flower of the lesson's progress row: a picture per growth stage, from the bare stem (0) to
// the full bloom (the last), exactly one of them shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace MusicalInstruments {

class Flower : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_Upgrades;

    [[nodiscard]] int UpgradeIndex() const { return m_UpgradeIndex; }
    // Stages it can grow: pictures less one (0 without pictures).
    [[nodiscard]] int UpgradesNumber() const;
    // The last picture shows (a flower without pictures counts as grown).
    [[nodiscard]] bool IsFullyUpgrade() const;

    void ClearUpgrade();  // back to the stem
    void Upgrade();       // one stage more; nothing on a grown flower

private:
    void Show(int index);

    int m_UpgradeIndex = 0;
};

}  // namespace MusicalInstruments
