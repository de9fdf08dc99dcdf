#pragma once
// The tracing judge: the child traces the current stroke by keeping a finger on the pen marker
// while it slides along the stroke. Each frame the path point nearest the finger sets the stroke's
// fill; a finger that jumps ahead (or back) by many points is ignored; a stroke whose fill reaches
// the completion share completes and the next one starts. Idleness asks for the demonstration again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "games/letters/SignData.h"

namespace Engine {
class Camera;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace LearnEnglishLettersAndNumbers {

class FillingController : public Engine::Component {
public:
    float _minRequiredTimeToRepeatTutorial = 6;             // seconds of idleness before the demonstration is shown again
    float _autocompleteDistance = 0.9f;                     // 0..1: the fill share at which a stroke counts as done
    float _autoCompletionDuration = 0.3f;                   // seconds the last stroke takes to fill up
    Engine::Ref<Engine::SpriteRenderer> _fillPointerStart;  // the pen marker running along the stroke
    Engine::Ref<Engine::SpriteRenderer> _fillPointerEnd;    // the marker at the stroke's end
    Engine::Ref<Engine::ParticleSystem> _completeFillParticles;
    float _fingerTouchDistance = 1.2f;     // world units from the pen marker a touch still counts (equal counts)
    int _pointsToMouseMinDifference = 10;  // the smallest jump in path points that is ignored

    Engine::Event<Sign> OnFillingCompleted;
    Engine::Event<int> OnSlept;  // the current part's index
    Engine::Event<> OnResumed;

    // Arms tracing of the sign from its first stroke.
    void Allow(SignData* sign);
    void Forbid() { _isInitialized = false; }
    void SetFillPointersVisibility(bool visible);
    // The pen marker at the path point of share `t` of the stroke, turned by -360·t degrees; the end
    // marker at its last point.
    void DisplayFillPointer(float t);

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] int CurrentPartIndex() const { return _currentPartIndex; }
    [[nodiscard]] int PreviousClosestPointIndex() const { return _previousClosestPointToMouseIndex; }
    [[nodiscard]] Interval* CurrentInterval() const { return _currentInterval; }
    [[nodiscard]] SignData* CurrentSign() const { return _currentSignData.Get(); }
    // Path point of the current stroke nearest to `point`, the lower index winning a tie; -1 when
    // there are none.
    [[nodiscard]] int ClosestPointIndex(Engine::Vector2 point) const;
    // One judged touch at a world point (steps 7 to 12 of a frame); for the frame and for tests.
    void Judge(Engine::Vector2 touch);

    void Awake() override;
    void Update() override;

    bool _isInitialized = false;  // tracing armed; the game also clears it when it leaves the tracing

private:
    void MakeCurrent(int partIndex);
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<SignData> _currentSignData;
    Interval* _currentInterval = nullptr;
    int _currentPartIndex = 0;
    int _previousClosestPointToMouseIndex = 0;
    float _currentFullDistance = 0;
    float _inactiveTime = 0;
};

}  // namespace LearnEnglishLettersAndNumbers
