/*
 * Shows a single tapping hint after a delay, and adds a shake step and a demonstration component.
 * Show first calls Hide, then leaves a delayed call that builds the tap tutorial, sets up its
 * finger and plays it. The pending call and the current tutorial live in one class-wide state,
 * which is how Hide reaches a hint in either stage. The list versions of Show pick one position
 * and hand it to the plain one.
 */
#include "shell/playkit/finger/FingerHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerUtils.h"
#include "shell/playkit/finger/GestureSteps.h"

namespace FingerHelper {

namespace {
// Holds the hint's tutorial strongly, because the FingerManager registry has only a weak pointer
// to it.
struct HelperState {
    std::shared_ptr<Zelq_Tutorials::FingerTutorial> tutorial;
    Engine::Tween pending;
};
HelperState& H() {
    static Engine::ClassWide<HelperState> s;
    return *s;
}
}  // namespace

void FingerHelper::Show(float Delay, Engine::Vector3 Position, float AngleZRotation, float Scale) {
    Hide();
    const int scene = Engine::SceneManager::GetActiveScene().handle();
    H().pending = Engine::Tween::DelayedCall(Delay, [Position, AngleZRotation, Scale, scene] {
        // The delay is over, so the handle is emptied first; from here on Hide has only the
        // tutorial to deal with.
        H().pending = Engine::Tween();
        if (Engine::SceneManager::GetActiveScene().handle() != scene) return;  // asked for in another scene
        auto tap = std::make_shared<Tap>(Position, false);
        tap->SetLoops(-1, Engine::LoopType::Restart);
        auto tutorial = Zelq_Tutorials::FingerTutorial::Create(tap);
        // Stored before the null test, so a failed Create also drops the previous tutorial from
        // the state.
        H().tutorial = tutorial;
        if (!tutorial) return;
        // The finger is already taken once Create returns, so its size and angle are set before
        // Play starts the tap.
        if (auto* f = tutorial->GetFinger()) {
            f->SelfTransform()->SetLocalScale({Scale, Scale, Scale});
            f->SelfTransform()->SetLocalEulerAngles({0, 0, AngleZRotation});
        }
        tutorial->Play();
    });
}

void FingerHelper::Show(float Delay, const std::vector<Engine::Transform*>& Positions, float AngleZRotation, float Scale) {
    if (Positions.empty()) {
        Engine::Log::Error("FingerHelper: Show needs at least one position");
        return;
    }
    Engine::Transform* t = Positions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Positions.size())))];
    if (!t) {
        Engine::Log::Error("FingerHelper: the chosen position is missing");
        return;
    }
    // The position is read now, not when the delay ends, so the hint does not follow a transform
    // that moves in the meantime.
    Show(Delay, t->position(), AngleZRotation, Scale);
}

void FingerHelper::Show(float Delay, const std::vector<Engine::Vector3>& Positions, float AngleZRotation, float Scale) {
    if (Positions.empty()) {
        Engine::Log::Error("FingerHelper: Show needs at least one position");
        return;
    }
    Show(Delay, Positions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Positions.size())))], AngleZRotation,
         Scale);
}

void FingerHelper::Hide() {
    auto& h = H();
    if (h.pending.IsPlaying()) {
        h.pending.Complete(false);
        h.pending.Kill();
    }
    // The replaced hint gives its finger back and keeps no endless hide tween.
    if (h.tutorial && h.tutorial->GetFinger()) {
        h.tutorial->Stop();
        h.tutorial->Hide();
    }
}

// Hide leaves the stopped tutorial in place, so a non-null result does not mean that a hint is
// visible. It is null until a first hint has been built.
std::shared_ptr<Zelq_Tutorials::FingerTutorial> FingerHelper::CurrentTutorial() { return H().tutorial; }
Engine::Tween FingerHelper::PendingShow() { return H().pending; }

// ---- Shake -------------------------------------------------------------------------------------

Shake::Shake(Engine::Vector3 p) : m_ShakePosition(p) { _isParentAvaliable = true; }
// The position falls back to zero only so that a null transform is not read in the initialiser;
// the body then throws, and no step is made from it.
Shake::Shake(Engine::Transform* t) : Shake(t ? t->position() : Engine::Vector3{}) {
    if (!t) throw Engine::NullReferenceException("a shake step needs its position's transform");
}
void Shake::Kill() { KillTween(); }
void Shake::Pause() {
    if (auto* f = GetFinger()) f->Pause();
}
void Shake::Complete() {
    // The tween is ended before the callbacks run, so they find the step already finished.
    Kill();
    StartCallbacks(_onCompleteCallbacks);
}
void Shake::DefineAnimation() {
    GetFinger()->SetAnimation(Zelq_Tutorials::FingerAnimations::Shake, Zelq_Tutorials::FingerAnimations::None, true);
}
void Shake::CreateTweens() {
    PlaceFinger(m_ShakePosition);
    StartValueTween(Zelq_Tutorials::FingerUtils::SHAKE_ANIM_LENGTH, false);
}

// ---- EXAMPLE -----------------------------------------------------------------------------------

void EXAMPLE::Start() {
    // Must come before the steps and the tutorial, since fingers and gesture lengths depend on it;
    // it returns at once if the pool is ready.
    FingerManager::Init();
    using namespace Zelq_Tutorials;
    // Wraps the index, so short lists still serve all the steps: with 5 transforms, a(7) uses
    // number 2. An empty list or a missing transform gives the world origin.
    auto at = [](const std::vector<Engine::Ref<Engine::Transform>>& list, size_t i) {
        if (list.empty()) return Engine::Vector3{};
        Engine::Transform* t = list[i % list.size()].Get();
        return t ? t->position() : Engine::Vector3{};
    };
    auto a = [&](size_t i) { return at(array, i); };
    auto b = [&](size_t i) { return at(array2, i); };
    std::vector<FingerTutorial::Step> steps = {
        std::make_shared<Tap>(a(0), false),
        std::make_shared<Tap>(a(1), true),
        std::make_shared<DoubleTap>(a(2), false),
        std::make_shared<TapNHold>(a(3), 1.0f),
        std::make_shared<Drag>(a(4), b(4), 1.0f),
        std::make_shared<Drag>(std::vector<Engine::Vector3>{a(5), b(5), a(6)}, 1.5f, Engine::PathType::CatmullRom),
        std::make_shared<DragNDrop>(a(6), b(6), 1.0f),
        std::make_shared<DragNDrop>(std::vector<Engine::Vector3>{a(7), b(7)}, 1.0f, Engine::PathType::Linear),
        std::make_shared<Swipe>(a(8), Directions::Up, 0.0f),
        std::make_shared<Swipe>(a(9), Directions::Down, 0.0f),
        std::make_shared<Swipe>(a(10), Directions::Left, 0.0f),
        std::make_shared<Swipe>(a(11), Directions::Right, 0.0f),
        std::make_shared<Swipe>(a(12), b(12)),
        std::make_shared<Swipe>(b(13), a(13)),
        std::make_shared<Circle>(a(14), RotationType::ClockWise),
        std::make_shared<Circle>(a(15), RotationType::CounterClockWise),
        std::make_shared<Twist>(a(16), RotationType::ClockWise),
        std::make_shared<Twist>(a(17), RotationType::CounterClockWise),
        std::make_shared<Wipe>(a(18)),
        std::make_shared<FingerTutor::Primitive::Point>(a(19), Directions::Up, 0.0f),
        std::make_shared<FingerTutor::Primitive::Point>(a(20), Directions::Down, 0.0f),
        std::make_shared<FingerTutor::Primitive::Point>(a(21), Directions::Left, 0.0f),
        std::make_shared<FingerTutor::Primitive::Point>(a(22), Directions::Right, 0.0f),
        std::make_shared<Tap>(b(23), false),
        std::make_shared<TapNHold>(b(24), 0.5f),
        std::make_shared<Shake>(a(25)),
    };
    m_Tutorial = FingerTutorial::Create(steps);
    if (!m_Tutorial) return;
    // The tutorial's update callback holds a Ref rather than `this`, so it does nothing if the
    // tutorial outlives the component.
    Engine::Ref<EXAMPLE> self(this);
    m_Tutorial->SetLoops(1000).OnUpdate([self] {
        if (EXAMPLE* e = self.Get()) e->Check();
    });
    m_Tutorial->Play();
}

// Runs from the tutorial's OnUpdate, not from an Update of the component, so m_Tutorial is set
// whenever Start's tutorial calls it.
void EXAMPLE::Check() {
    if (Engine::Input::GetMouseButtonDown(1) || Engine::Input::touchCount() > 1) {
        if (m_Tutorial->IsPlaying()) m_Tutorial->Hide();
        else m_Tutorial->Show();
    }
    if (Engine::Input::GetMouseButtonDown(0) || Engine::Input::touchCount() > 0) m_Tutorial->NextStep();
}

// Gives up this component's share; the registry's weak pointer does not keep the tutorial alive.
void EXAMPLE::OnDestroy() { m_Tutorial.reset(); }

}  // namespace FingerHelper
