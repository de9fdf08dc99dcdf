#pragma once
// The gesture steps (global namespace, and FingerTutor::Primitive::Point): where a gesture
// happens, which finger animation shows it, and the tween that times it. Every constructor that
// takes a transform reads its world position once, at construction.
//
// Animation, timing and parent rules:
//   step         animation                                 length                   unscaled   SetParent
//   Tap          "Tap_Scaling" / "Tap", looped            TAP_ANIM_LENGTH          no effect  follows
//   DoubleTap    "Double_Tap", looped                      DOUBLE_TAP_ANIM_LENGTH   no effect  own follow
//   TapNHold     "Tap_Down" then "Tap_Down_Idle", looped   duration (<0: 1000 s)    decides    follows
//   Drag         "Tap_Down_Idle", looped                   path over duration       decides    -
//   DragNDrop    "Tap_Down" then "Tap_Down_Idle"; "Tap_Up" then "Idle" at the end
//                                                          press + path + release   path only  -
//   Swipe (at)   "Swipe_<dir>", looped                     SWIPE_ANIM_LEENGTH       no effect  follows
//   Swipe (a→b)  "Swipe_<dir>_Stationary" of the dominant axis, looped; moves a→b
//                                                          SWIPE_ANIM_LEENGTH       decides    -
//   Circle       "Circle_ClockWise" / "Circle_CounterClockWise", looped
//                                                          CIRCLE_ANIM_LENGTH       no effect  -
//   Twist        "Twist_ClockWise" / "Twist_AntiClockWise", looped
//                                                          TWIST_ANIM_LENGTH        decides    child + follow
//   Wipe         "Wipe", looped                            WIPE_ANIM_LENGTH         decides    follows
//   Zoom         "Zoom_In" / "Zoom_Out", looped            ZOOM_ANIM_LENGTH         decides    child only
//   Point        "Point_<dir>", looped                     POINT_ANIM_LENGTH        no effect  follows
// The counter-clockwise twist asks for "Twist_AntiClockWise", the name the finger skeleton has.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/FingerAnimations.h"
#include "shell/playkit/finger/TutorialPrimitive.h"

namespace Zelq_Tutorials {
enum class Directions { Up = 0, Down = 1, Left = 2, Right = 3 };
[[nodiscard]] const char* ToName(Directions d);
}  // namespace Zelq_Tutorials

enum class RotationType { ClockWise = 0, CounterClockWise = 1 };
enum class ZoomType { In = 0, Out = 1 };

class Tap : public Zelq_Tutorials::TutorialPrimitiveBase<Tap> {
public:
    Tap(Engine::Vector3 tapPosition, bool scaleWhileTap);
    Tap(Engine::Transform* tapPosition, bool scaleWhileTap);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_TapPosition;
    bool m_ScaleWhileTap;
};

class DoubleTap : public Zelq_Tutorials::TutorialPrimitiveBase<DoubleTap> {
public:
    DoubleTap(Engine::Vector3 tapPosition, bool scaleWhileTap);
    DoubleTap(Engine::Transform* tapPosition, bool scaleWhileTap);
    // Follows `parent` whatever the base allows.
    DoubleTap& SetParent(Engine::Transform* parent);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_TapPosition;
    Engine::Ref<Engine::Transform> m_Parent;
    bool m_ScaleWhileTap;  // has no effect
};

class TapNHold : public Zelq_Tutorials::TutorialPrimitiveBase<TapNHold> {
public:
    TapNHold(Engine::Vector3 tapPosition, float duration);  // negative: 1000 s
    TapNHold(Engine::Transform* tapPosition, float duration);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_TapPosition;
};

class Drag : public Zelq_Tutorials::TutorialPrimitiveBase<Drag> {
public:
    Drag(std::vector<Engine::Vector3> positions, float duration, Engine::PathType pathType = Engine::PathType::Linear);
    Drag(const std::vector<Engine::Transform*>& positions, float duration, Engine::PathType pathType = Engine::PathType::Linear);
    Drag(Engine::Vector3 startPosition, Engine::Vector3 endPosition, float duration,
         Engine::PathType pathType = Engine::PathType::Linear);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    std::vector<Engine::Vector3> m_DragPositions;
    Engine::PathType m_Type;
};

class DragNDrop : public Zelq_Tutorials::TutorialPrimitiveBase<DragNDrop> {
public:
    DragNDrop(std::vector<Engine::Vector3> points, float duration, Engine::PathType type);
    DragNDrop(const std::vector<Engine::Transform*>& transforms, float duration, Engine::PathType type);
    DragNDrop(Engine::Transform* startPoint, Engine::Transform* endPoint, float duration, Engine::PathType type);
    // Two positions: a Catmull-Rom path.
    DragNDrop(Engine::Vector3 startPpoint, Engine::Vector3 endPoint, float duration);
    DragNDrop& SetPathType(Engine::PathType t) {
        m_Type = t;
        return *this;
    }
    // Paths are always full 3D here; kept so callers that choose a mode still build.
    DragNDrop& SetPathMode(int /*mode*/) { return *this; }
    [[nodiscard]] Engine::PathType pathType() const { return m_Type; }
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    void Construct();
    std::vector<Engine::Vector3> m_WayPoints;
    Engine::PathType m_Type;
};

class Swipe : public Zelq_Tutorials::TutorialPrimitiveBase<Swipe> {
public:
    enum class SwipeType { Position = 0, Interval = 1 };
    Swipe(Engine::Vector3 swipePosition, Zelq_Tutorials::Directions swipeDirection, float angle);
    Swipe(Engine::Transform* swipePosition, Zelq_Tutorials::Directions swipeDirection, float angle);
    Swipe(Engine::Vector3 start, Engine::Vector3 end);
    Swipe(Engine::Transform* start, Engine::Transform* end);
    [[nodiscard]] Zelq_Tutorials::FingerAnimations swipeAnimation() const { return m_SwipeAnimation; }
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    float m_Angle = 0;
    Engine::Vector3 _position{}, _startPosition{}, _endPosition{};
    Zelq_Tutorials::Directions m_Direction = Zelq_Tutorials::Directions::Up;
    SwipeType m_SwipeType = SwipeType::Position;
    Zelq_Tutorials::FingerAnimations m_SwipeAnimation = Zelq_Tutorials::FingerAnimations::None;
};

class Circle : public Zelq_Tutorials::TutorialPrimitiveBase<Circle> {
public:
    Circle(Engine::Vector3 position, RotationType direction);
    Circle(Engine::Transform* position, RotationType direction);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_Position;
    RotationType m_Direction;
};

class Twist : public Zelq_Tutorials::TutorialPrimitiveBase<Twist> {
public:
    Twist(Engine::Vector3 twistPosition, RotationType rotationType);
    Twist(Engine::Transform* twistPosition, RotationType rotationType);
    // Makes the finger a child of `parent` (keeping its world position) and follows it.
    Twist& SetParent(Engine::Transform* parent);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_TwistPosition;
    RotationType m_RotationType;
};

class Wipe : public Zelq_Tutorials::TutorialPrimitiveBase<Wipe> {
public:
    explicit Wipe(Engine::Vector3 cleanPosition);
    explicit Wipe(Engine::Transform* cleanPosition);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_CleanPosition;
};

class Zoom : public Zelq_Tutorials::TutorialPrimitiveBase<Zoom> {
public:
    Zoom(Engine::Vector3 tapPosition, ZoomType zoomType);
    Zoom(Engine::Transform* tapPosition, ZoomType zoomType);
    // Makes the finger a child of `parent`, nothing more.
    Zoom& SetParent(Engine::Transform* parent);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_TapPosition;
    ZoomType m_Type;
    bool m_LogAdded = false;
};

namespace FingerTutor::Primitive {
class Point : public Zelq_Tutorials::TutorialPrimitiveBase<Point> {
public:
    Point(Engine::Vector3 pointPosition, Zelq_Tutorials::Directions pointDirection, float angle);
    Point(Engine::Transform* pointPosition, Zelq_Tutorials::Directions pointDirection, float angle);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_PointPosition;
    Zelq_Tutorials::Directions m_Direction;
    float m_Angle;
};
}  // namespace FingerTutor::Primitive
