#pragma once
// A location of the connect-the-dots game (the root of a location template) and the quest items
// that come alive when one of its figures is done. A location plays its steps one after another:
// a step's figure, then its quest items; when every step is done it raises OnLocationComplete.
// Quest items are scene objects outside the templates; casters hand them to the steps by location
// index each time a location becomes current.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace Engine {
class Transform;
}

namespace ConnectPoints {

class Figure;

class QuestItem : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_ParticleTarget;
    AnimationStateModule::SerializedEvent<> m_OnActivationBegin;

    static Engine::Event<QuestItem*>& OnActivationComplete();

    [[nodiscard]] bool IsActivated() const { return m_IsActivated; }
    // The targets' world positions, or the item's own position when it has none.
    [[nodiscard]] std::vector<Engine::Vector3> ParticleTarget() const;
    // The activation-begin event, then the item's own process.
    void Activate();

protected:
    // Completes at once; items that take time override it.
    virtual void ActivationProcess();
    void ActivationComplete();

private:
    bool m_IsActivated = false;
};

class Location : public Engine::Component {
public:
    struct LocationStep {
        Engine::Ref<Figure> m_Figure;
        std::vector<Engine::Ref<QuestItem>> m_QuestItems;  // filled at run time by the casters

        [[nodiscard]] bool IsCompleted() const;
        [[nodiscard]] bool CheckFigureEquals(const Figure* figure) const;
        [[nodiscard]] std::vector<Engine::Vector3> QuestItemsParticleTargets() const;
    };

    Engine::Ref<Engine::Transform> m_CharacterPosition;
    std::vector<Engine::Ref<Engine::Transform>> m_Path;  // the walk to the next location
    std::vector<LocationStep> m_LocationSteps;

    static Engine::Event<>& OnFigureComplete();
    static Engine::Event<>& OnLocationComplete();

    [[nodiscard]] std::vector<Engine::Vector3> Path() const;
    [[nodiscard]] Engine::Vector3 CharacterPosition() const;
    [[nodiscard]] std::vector<Engine::Vector3> QuestItemsParticleTargets() const;
    [[nodiscard]] int CurrentStepIndex() const { return m_CurrentLocationStep; }

    // The first step becomes current and its figure is switched on.
    void Activate();
    void ActivateQuestItems();
    void SetQuestItem(QuestItem* questItem, int locationStepIndex);

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] LocationStep* CurrentStep();
    void OnAnyFigureComplete(Figure* figure);
    void OnQuestItemActivationComplete(QuestItem* item);
    void ActivateNextLocationStep();

    int m_CurrentLocationStep = -1;
    std::vector<Engine::Subscription> m_Subscriptions;
};

class QuestItemCaster : public Engine::Component {
public:
    Engine::Ref<QuestItem> m_QuestItem;
    int m_LocationIndex = 0;
    int m_LocationStepIndex = 0;

    [[nodiscard]] int LocationIndex() const { return m_LocationIndex; }
    void SetTo(Location* location);
};

class QuestItemCasterController : public Engine::Component {
public:
    std::vector<Engine::Ref<QuestItemCaster>> m_QuestItemCasters;
    // Every caster of `locationIndex`, in list order, hands its item to the location.
    void SetQuestItems(Location* location, int locationIndex);
};

}  // namespace ConnectPoints

namespace Game::MiniGames::ConnectPoints::Scripts {

// A quest item that completes `delay` seconds (scaled time) after its activation begins.
class QuestItemDelayed : public ::ConnectPoints::QuestItem {
public:
    float delay = 1;  // seconds

protected:
    void ActivationProcess() override;
};

}  // namespace Game::MiniGames::ConnectPoints::Scripts
