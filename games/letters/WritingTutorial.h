#pragma once
// The finger that shows how a sign is written: it runs along each stroke's path in order, pausing
// around each stroke. Its first showing of a sign also samples every stroke into path points, which
// the tracing judge measures against.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace LearnEnglishLettersAndNumbers {

class SignData;
class Interval;
struct Part;

// The path tween the finger follows along an interval: from where `mover` stands through control
// points 1 to the last (Catmull-Rom, resolution 10, linear).
Engine::Tween MakeIntervalPath(Engine::Transform* mover, const Interval& interval);
// Samples the interval's path: 51 steps of 0.02 (single precision) along a paused path tween of
// `mover` from control point 0; a position is kept when it lies more than 0.1 from the last kept
// one (control point 0 at first, never kept itself).
void SamplePath(Engine::Transform* mover, Interval& interval);

class WritingTutorial : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> _fingerSpriteRenderer;
    float _delay = 0.4f;  // seconds of pause around a demonstration
    Engine::Event<> Completed;

    // Samples the sign if needed, raises Completed at once (tracing may start while the finger
    // shows), then shows part 0.
    void Play(SignData* sign);
    void PlayFirstInterval(int partIndex);
    // Kills a running demonstration without completing it and hides the finger.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_TutorialSequence.IsActive(); }
    [[nodiscard]] int CurrentPartIndex() const { return _currentPartIndex; }

    // Samples every interval of the sign, once per sign object.
    void InitFigure(SignData* sign);

    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    void OnSequenceComplete();
    void ShowFinger(bool shown);
    Engine::Transform* _transform = nullptr;
    Engine::Ref<SignData> _currentSignData;
    int _currentPartIndex = 0;
    int _currentIntervalIndex = 0;
    Engine::Sequence m_TutorialSequence;
};

}  // namespace LearnEnglishLettersAndNumbers
