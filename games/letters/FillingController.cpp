/*
 * Turns a held finger into the fill of one stroke after another. Allow picks the sign and arms the
 * judging; from then on Update counts idle time, converts the mouse position to a world point and
 * hands it to Judge. Judge moves the fill, and Update places the pen marker from that fill on the
 * next frame, so the finger in effect pulls the marker along. The last stroke disarms the judging,
 * and the completion event follows when its fill animation ends.
 */
#include "games/letters/FillingController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace LearnEnglishLettersAndNumbers {

void FillingController::Awake() { _camera = Engine::Camera::main(); }

void FillingController::MakeCurrent(int partIndex) {
    SignData* sign = _currentSignData.Get();
    // Cleared before the checks, so a bad index or a part without intervals leaves no stroke
    // current instead of the previous one.
    _currentInterval = nullptr;
    if (!sign || partIndex < 0 || partIndex >= static_cast<int>(sign->Parts().size())) return;
    auto& intervals = sign->Parts()[static_cast<size_t>(partIndex)]._intervals;
    if (intervals.empty()) return;
    // A plain pointer into the sign's own data: the intervals must not be moved or removed while
    // they are being traced. Of each part just the first interval is used.
    _currentInterval = &intervals.front();
    _currentFullDistance = _currentInterval->GetFullDistance();
}

void FillingController::Allow(SignData* sign) {
    _currentSignData = sign;
    _currentPartIndex = 0;
    _previousClosestPointToMouseIndex = 0;
    MakeCurrent(0);
    // A sign with no usable first stroke stays disarmed, so Update neither judges touches nor
    // raises idle events for it.
    _isInitialized = _currentInterval != nullptr;
}

void FillingController::SetFillPointersVisibility(bool visible) {
    if (auto* start = _fillPointerStart.Get()) start->gameObject()->SetActive(visible);
    if (auto* end = _fillPointerEnd.Get()) end->gameObject()->SetActive(visible);
}

void FillingController::DisplayFillPointer(float t) {
    const Interval* interval = _currentInterval;
    if (!interval || interval->PathPoints.empty()) return;
    const auto& points = interval->PathPoints;
    if (auto* end = _fillPointerEnd.Get()) end->transform()->SetPosition({points.back().x, points.back().y, 0});
    t = std::clamp(t, 0.0f, 1.0f);
    const int last = static_cast<int>(points.size()) - 1;
    // With 20 points a share of 0.5 gives index 10. A share of 1 gives 20, one past the end, and
    // the clamp brings it back to 19.
    const int at = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(points.size()))), 0, last);
    if (auto* start = _fillPointerStart.Get()) {
        start->transform()->SetPosition({points[static_cast<size_t>(at)].x, points[static_cast<size_t>(at)].y, 0});
        start->transform()->SetEulerAngles({0, 0, -360 * t});
    }
}

int FillingController::ClosestPointIndex(Engine::Vector2 point) const {
    if (!_currentInterval) return -1;
    int best = -1;
    float bestDistance = 0;
    const auto& points = _currentInterval->PathPoints;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = Engine::Vector2::Distance(points[i], point);
        if (best < 0 || d < bestDistance) {  // strictly nearer: the lower index keeps a tie
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void FillingController::Update() {
    // Comes before the armed check so that the marker still follows the last stroke while it fills
    // itself up.
    if (_currentInterval) DisplayFillPointer(_currentInterval->FillAmount());
    if (!_isInitialized) return;
    _inactiveTime += Engine::Time::deltaTime();
    if (_inactiveTime >= _minRequiredTimeToRepeatTutorial) {
        // Counting starts over, so continued idleness raises OnSlept again after another full
        // wait.
        _inactiveTime = 0;
        OnSlept.Invoke(_currentPartIndex);
    }
    if (!Engine::Input::GetMouseButton(0)) return;
    const Engine::Camera* camera = _camera.Get() ? _camera.Get() : Engine::Camera::main();
    if (!camera) return;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    _inactiveTime = 0;
    // Raised on every armed frame with the finger down, not once per touch, so listeners must bear
    // repeated calls.
    OnResumed.Invoke();
    Judge({world.x, world.y});
}

void FillingController::Judge(Engine::Vector2 touch) {
    Interval* interval = _currentInterval;
    if (!_isInitialized || !interval) return;
    if (auto* pen = _fillPointerStart.Get()) {
        const Engine::Vector3 p = pen->transform()->position();
        if (Engine::Vector2::Distance({p.x, p.y}, touch) > _fingerTouchDistance) return;
    }
    int k = ClosestPointIndex(touch);
    if (k < 0) return;
    // Measured from the last accepted point. With the default 10 and a last point of 12, point 21
    // is taken and point 22 is ignored; smaller steps back are accepted too and lower the fill.
    if (std::abs(k - _previousClosestPointToMouseIndex) >= _pointsToMouseMinDifference) return;  // the finger jumped
    // A stroke too short to measure was refused when the strokes were read; never divide by 0.
    const float fill =
        _currentFullDistance > 0 ? (_currentFullDistance - interval->GetRemainingDistance(k)) / _currentFullDistance : 1.0f;
    interval->SetFillAmount(fill);
    if (fill >= _autocompleteDistance) {
        if (auto* particles = _completeFillParticles.Get()) {
            const Engine::Vector2 end = interval->PathPoints.empty() ? touch : interval->PathPoints.back();
            particles->transform()->SetPosition({end.x, end.y, 0});
            particles->Stop();
            particles->Play();
        }
        ++_currentPartIndex;
        SignData* sign = _currentSignData.Get();
        if (sign && _currentPartIndex < static_cast<int>(sign->Parts().size())) {
            // Filled up with no delay, and before MakeCurrent turns to the next stroke.
            interval->DoFillAmount(1, 0);
            MakeCurrent(_currentPartIndex);
        } else {
            Engine::Ref<FillingController> self = this;
            // Copied now, so the delayed event names the sign that was traced even if another has
            // been chosen by then.
            const Sign which = sign ? sign->SignEnum() : Sign::A;
            interval->DoFillAmount(1, _autoCompletionDuration, [self, which] {
                if (auto* me = self.Get()) me->OnFillingCompleted.Invoke(which);
            });
            _isInitialized = false;
        }
        Zelq::AudioController::PlaySound("icon", Zelq::StreamGroup::FX, 1.0f, false);
        // The next stroke starts at its first point; keeping the old index would make the jump
        // check refuse touches there.
        k = 0;
    }
    _previousClosestPointToMouseIndex = k;
}

}  // namespace LearnEnglishLettersAndNumbers
