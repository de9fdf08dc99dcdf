#pragma once
// The sorter game: one location is chosen (in proportion to its patterns), its patterns come in
// one after another with a rising number of pairs, and after m_CountToWellDone patterns the
// congratulation overlay shows. A finished pattern leaves for the away point while the next one
// flies in from the spawn point.
#include <utility>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Sorter {

class Location;
class SorterPattern;

class SorterMainController : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> m_Camera;
    std::vector<Engine::Ref<SorterPattern>> m_SorterPatterns;
    Engine::Ref<Engine::Transform> m_SpawnPoint;
    Engine::Ref<Engine::Transform> m_AwayPoint;
    std::vector<int> m_Complexity{2, 3, 4};  // pairs of the first, second, ... pattern; the last repeats
    int m_CountToWellDone = 4;

    [[nodiscard]] Location* CurrentLocation() const { return m_Location.Get(); }
    [[nodiscard]] SorterPattern* CurrentPattern() const { return m_CurrentPattern.Get(); }
    [[nodiscard]] int SorterCounter() const { return m_SorterCounter; }
    [[nodiscard]] int ComplexityIndex() const { return m_ComplexityIndex; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GeneratePattern();
    void PatternComplete();
    [[nodiscard]] int PairsNow() const;
    [[nodiscard]] std::vector<Engine::Ref<SorterPattern>> OtherPatterns() const;
    [[nodiscard]] bool HasOtherPattern() const;

    std::vector<std::pair<Engine::Ref<Location>, std::vector<Engine::Ref<SorterPattern>>>> m_PatternsGroup;
    Engine::Ref<Location> m_Location;
    Engine::Ref<SorterPattern> m_CurrentPattern;
    int m_SorterCounter = 0;
    int m_ComplexityIndex = 0;
    Zelq::Audio::PlayingSound m_BGSound;
    Engine::Sequence m_Sequence;
    Engine::Tween m_Arrival;
};

}  // namespace Sorter
