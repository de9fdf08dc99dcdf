#pragma once
// A music bubble that may carry a small object instead of its note: at each flight, with chance
// m_SpawnChanse, one of its objects (picked at random) shows and the note hides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "music/bubbles/MusicBubble.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicBubbleGame {

// An object inside a bubble, of one or more pictures; hidden until its bubble shows it.
class SomethingInBubble : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_Sprites;  // highest sorting order first, once created

    // The top picture to `order`, the others keeping their distances below it.
    void SetSortingOrder(int order);
    void Awake() override;
};

class MusicBubbleWithSomething : public MusicBubble {
public:
    std::vector<Engine::Ref<SomethingInBubble>> m_Somethings;
    float m_SpawnChanse = 0.5f;  // 0..1
    int m_CurrentIndexSomethings = 0;

    MusicBubble& SetOrderInLayer(int order) override;
    // A random object shown (true) or hidden; the note the other way round. Without objects the
    // note shows.
    void ActivateSomething(bool show);

protected:
    void SpawnRandomObjects() override;

private:
    [[nodiscard]] SomethingInBubble* Current() const;
};

}  // namespace MusicBubbleGame
