#pragma once
// A connect-the-dots figure: its dots pop in, the child claims them in order, the outline grows
// along the figure's drawn path, and claiming the first dot again closes the figure, which then
// shows its picture in full colour, shrinks away and reports itself through OnAnyFigureComplete.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "games/connectpoints/Points.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace Engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace ConnectPoints {

class PointsContainer : public Engine::Component {
public:
    std::vector<Engine::Ref<Points::Point>> m_Points;  // tracing order; the first dot opens and closes
    [[nodiscard]] std::vector<Points::Point*> Points() const;
    [[nodiscard]] bool Contains(const Points::Point* point) const;
};

class Outline : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> m_LineRenderer;
    std::vector<Engine::Vector3> m_OutlinePath;  // the dots' local space, z = 0
    Engine::Ref<PointsContainer> m_PointsContainer;

    // Shows the path from its first vertex up to, not including, the vertex nearest `to` in x and
    // y (the earliest among equals); `from` does not matter. An empty path shows nothing.
    void AddOutLine(Engine::Vector3 from, Engine::Vector3 to);
    void SetLoopedOutline();
    // Both line colours to transparent black over `duration` seconds (invisible from the first step).
    Engine::Tween DoClearColor(float duration);
    // The index of the path vertex nearest `to` (x and y only, earliest among equals); -1 when empty.
    [[nodiscard]] int NearestVertex(Engine::Vector3 to) const;
};

class FigureAnimation : public Engine::Component {
public:
    static constexpr const char* CLICK = "Button - Click";
    static constexpr float BUILD_UP = 1.0f;     // seconds for all the dots to pop in
    static constexpr float FINISH_STEP = 0.5f;  // seconds of each step of the finish
    static constexpr float FINISH_HOLD = 1.0f;  // seconds the coloured picture stays whole

    Engine::Ref<PointsContainer> m_PointsContainer;
    Engine::Ref<Outline> m_Outline;
    Engine::Ref<Engine::SpriteRenderer> m_FigureSpriteRenderer;
    Engine::Sequence m_FigureAnimation;
    Engine::Event<> OnBeginAnimationComplete;
    Engine::Event<> OnFinishAnimationComplete;

    void PlayBeginAnimation();
    void PlayFinishAnimation();
};

class Figure : public Engine::Component {
public:
    Engine::Ref<PointsContainer> m_PointsContainer;
    Engine::Ref<Outline> m_Outline;
    Engine::Ref<FigureAnimation> m_FigureAnimation;
    AnimationStateModule::SerializedEvent<> m_OnStarsComplete;

    static Engine::Event<Figure*>& OnAnyFigureComplete();

    [[nodiscard]] bool IsCompleted() const { return m_IsCompleted; }
    [[nodiscard]] bool IsReadyToComplete() const { return m_IsReadyToComplete; }
    [[nodiscard]] Points::Point* PrevPoint() const { return m_PrevPoint.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeginAnimationComplete();
    void OnFinishAnimationComplete();
    void OnPointCollect(Points::Point* point);
    void ActivateNextPoint(Points::Point* point);

    Engine::Ref<Points::Point> m_PrevPoint;
    bool m_IsReadyToComplete = false;
    bool m_IsCompleted = false;
    std::vector<Engine::Subscription> m_Subscriptions;
};

}  // namespace ConnectPoints
