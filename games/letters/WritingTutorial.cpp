/*
 * Moves a finger along a sign's strokes one after another and turns those strokes into sampled
 * points. Play samples first, raises Completed, then starts part 0; from there a finished sequence
 * calls OnSequenceComplete, which starts the next interval or the next part, or ends the showing.
 * The current sign, part index and interval index carry the place between these calls. Sampling
 * and showing move the same transform, so sampling has to finish before a demonstration sets its
 * start position.
 */
#include "games/letters/WritingTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "games/letters/SignData.h"

namespace LearnEnglishLettersAndNumbers {

Engine::Tween MakeIntervalPath(Engine::Transform* mover, const Interval& interval) {
    const auto& points = interval.PointTransforms();
    // Control point 0 is left out because the path begins where the mover stands. With points A,
    // B, C the waypoints are B and C; with no points the offset is 0, so the range stays valid.
    std::vector<Engine::Vector3> waypoints(points.begin() + (points.empty() ? 0 : 1), points.end());
    return Engine::Tween::Path(mover, {.waypoints = std::move(waypoints),
                                       .duration = interval.TutorialDuration(),
                                       .type = Engine::PathType::CatmullRom,
                                       .resolution = 10,
                                       .ease = Engine::Ease::Linear});
}

void SamplePath(Engine::Transform* mover, Interval& interval) {
    interval.PathPoints.clear();
    const auto& points = interval.PointTransforms();
    if (!mover || points.size() < 2) return;
    mover->SetPosition(points.front());
    Engine::Tween path = MakeIntervalPath(mover, interval);
    path.Pause();
    Engine::Vector3 last = points.front();
    const float duration = interval.TutorialDuration();
    for (float t = 0; t < 1; t += 0.02f) {
        path.Goto(t * duration);
        const Engine::Vector3 at = mover->position();
        // Distance is measured from the last kept position, so small steps add up: on a straight
        // stroke moving 0.04 a step, the third step (0.12) is the first one kept.
        if (Engine::Vector3::Distance(at, last) > 0.1f) {
            interval.PathPoints.push_back({at.x, at.y});
            last = at;
        }
    }
    path.Kill();
}

void WritingTutorial::Awake() {
    _transform = transform();
    ShowFinger(false);
}

void WritingTutorial::ShowFinger(bool shown) {
    if (auto* finger = _fingerSpriteRenderer.Get()) finger->gameObject()->SetActive(shown);
}

void WritingTutorial::InitFigure(SignData* sign) {
    if (!sign || sign->Parts().empty() || sign->Parts().front()._intervals.empty()) return;
    // The first interval stands for the whole sign, since one pass samples them all.
    if (!sign->Parts().front()._intervals.front().PathPoints.empty()) return;  // sampled before
    Engine::Transform* mover = _transform ? _transform : transform();
    for (auto& part : sign->Parts())
        for (auto& interval : part._intervals) SamplePath(mover, interval);
}

void WritingTutorial::Play(SignData* sign) {
    _currentSignData = sign;
    _currentIntervalIndex = 0;
    InitFigure(sign);
    // Listeners run before the new sequence is made, and hear Completed again when the last part
    // ends.
    Completed.Invoke();
    PlayFirstInterval(0);
}

void WritingTutorial::PlayFirstInterval(int partIndex) {
    SignData* sign = _currentSignData.Get();
    if (!sign || partIndex < 0 || partIndex >= static_cast<int>(sign->Parts().size())) return;
    Part& part = sign->Parts()[static_cast<size_t>(partIndex)];
    if (part._intervals.empty()) return;
    m_TutorialSequence.Kill();
    ShowFinger(true);
    _currentPartIndex = partIndex;
    _currentIntervalIndex = 0;
    Interval& first = part._intervals.front();
    if (!first.PointTransforms().empty()) transform()->SetPosition(first.PointTransforms().front());
    m_TutorialSequence = Engine::Sequence::Create();
    m_TutorialSequence.AppendInterval(_delay).Append(MakeIntervalPath(transform(), first));
    // A lone interval is first and last at once, so it gets its closing pause here: with a delay
    // of 0.4, 0.4 s before and after the stroke.
    if (part._intervals.size() == 1) m_TutorialSequence.AppendInterval(_delay);
    m_TutorialSequence.OnComplete([this] { OnSequenceComplete(); }).SetTarget(gameObject());
}

void WritingTutorial::OnSequenceComplete() {
    SignData* sign = _currentSignData.Get();
    if (!sign) return;
    Part& part = sign->Parts()[static_cast<size_t>(_currentPartIndex)];
    ++_currentIntervalIndex;
    if (_currentIntervalIndex < static_cast<int>(part._intervals.size())) {
        Interval& next = part._intervals[static_cast<size_t>(_currentIntervalIndex)];
        m_TutorialSequence = Engine::Sequence::Create();
        // The next path starts where the finger was left by the one before; there is no jump to
        // this interval's control point 0.
        m_TutorialSequence.Append(MakeIntervalPath(transform(), next));
        if (_currentIntervalIndex == static_cast<int>(part._intervals.size()) - 1) m_TutorialSequence.AppendInterval(_delay);
        m_TutorialSequence.OnComplete([this] { OnSequenceComplete(); }).SetTarget(gameObject());
        return;
    }
    _currentIntervalIndex = 0;
    if (_currentPartIndex + 1 < static_cast<int>(sign->Parts().size())) {
        PlayFirstInterval(_currentPartIndex + 1);
        return;
    }
    ShowFinger(false);
    Completed.Invoke();
}

void WritingTutorial::Stop() {
    if (!m_TutorialSequence.IsActive()) return;
    m_TutorialSequence.Kill();
    ShowFinger(false);
}

}  // namespace LearnEnglishLettersAndNumbers
