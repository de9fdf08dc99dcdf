#pragma once
// A tutorial step: what a tutorial knows of a gesture (ITutorialPrimitive), and the base every
// gesture step derives from over itself, so the fluent setters return the step's own type:
//
//   auto tap = std::make_shared<Tap>(position, false);
//   tap->SetLoops(-1, Engine::LoopType::Restart).OnComplete([] { ... });
//
// Settings are read when the step is played; callback lists are read when their event fires.
// The step owns its timing tween and kills it when it is destroyed, so no tween runs on with a
// callback into a step that is gone.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/Finger.h"

namespace Zelq_Tutorials {

using Callback = std::function<void()>;

class ITutorialPrimitive {
public:
    virtual ~ITutorialPrimitive() = default;
    virtual void Play() = 0;
    virtual void Kill() = 0;
    virtual void Pause() = 0;
    virtual void Complete() = 0;
    virtual void SetFinger(Finger* finger) = 0;
    virtual void _OnStart(Callback callback) = 0;
    virtual void _OnComplete(Callback callback) = 0;
    virtual void _OnUpdate(Callback callback) = 0;
    virtual void _SetDelay(float delay) = 0;
    virtual void _SetLoops(int cycles, Engine::LoopType type) = 0;
    virtual void _SetSpeedBase(bool speedBased) = 0;
    virtual void _SetEase(Engine::Ease ease) = 0;
    virtual void _SetUpdate(bool unscaledTime) = 0;
};

template <class T>
class TutorialPrimitiveBase : public ITutorialPrimitive {
    // Only T is made from it (CRTP): its fluent setters return T.
    TutorialPrimitiveBase() = default;
    friend T;
    TutorialPrimitiveBase(const TutorialPrimitiveBase&) = delete;  // its tweens call back into this object
    TutorialPrimitiveBase& operator=(const TutorialPrimitiveBase&) = delete;

public:
    ~TutorialPrimitiveBase() override { _tween.Kill(false); }

    // ---- Fluent setters ----
    T& OnStart(Callback c) { return _OnStart(std::move(c)), self(); }
    T& OnComplete(Callback c) { return _OnComplete(std::move(c)), self(); }
    T& OnPause(Callback c) { return _OnPause(std::move(c)), self(); }
    T& OnStepComplete(Callback c) { return _OnStepComplete(std::move(c)), self(); }
    T& OnUpdate(Callback c) { return _OnUpdate(std::move(c)), self(); }
    T& OnWayPointChange(Callback c) { return _OnWayPointChange(std::move(c)), self(); }
    T& SetDelay(float delay) { return _SetDelay(delay), self(); }  // seconds before the tween starts
    T& SetLoops(int cycles, Engine::LoopType type = Engine::LoopType::Restart) { return _SetLoops(cycles, type), self(); }
    T& SetSpeedBase(bool speedBased) { return _SetSpeedBase(speedBased), self(); }
    virtual T& SetEase(Engine::Ease ease) {
        _ease = ease;
        return self();
    }
    T& SetUpdate(bool unscaledTime) { return _SetUpdate(unscaledTime), self(); }
    // Makes the finger follow `parent` on every update, where the step allows it.
    T& SetParent(Engine::Transform* parent) {
        if (_isParentAvaliable) {
            _parent = parent;
            _onUpdateCallbacks.push_back(FollowAction(parent));
        }
        return self();
    }

    // ---- Non-fluent forms ----
    void _OnStart(Callback c) override { _onStartCallbacks.push_back(std::move(c)); }
    void _OnComplete(Callback c) override { _onCompleteCallbacks.push_back(std::move(c)); }
    void _OnPause(Callback c) { _onPauseCallbacks.push_back(std::move(c)); }
    void _OnStepComplete(Callback c) { _onStepCompleteCallbacks.push_back(std::move(c)); }
    void _OnUpdate(Callback c) override { _onUpdateCallbacks.push_back(std::move(c)); }
    void _OnWayPointChange(Callback c) { _onWaypointChangeCallbacks.push_back(std::move(c)); }
    void _SetDelay(float delay) override { _delay = delay; }
    void _SetLoops(int cycles, Engine::LoopType type) override {
        _loops = cycles;
        _loopType = type;
    }
    void _SetSpeedBase(bool speedBased) override { _speedBased = speedBased; }
    void _SetEase(Engine::Ease ease) override { SetEase(ease); }
    void _SetUpdate(bool unscaledTime) override { _unscaledTime = unscaledTime; }

    void SetFinger(Finger* finger) override { _finger = finger; }
    [[nodiscard]] Finger* GetFinger() const { return _finger.Get(); }

    // Shows the finger when the first tween starts, then chooses the animation and starts the tweens.
    // A step whose animation cannot be set (no finger, a name the skeleton lacks) logs the failure
    // and starts no tween.
    void Play() override {
        if (!m_ShowAdded) {
            m_ShowAdded = true;
            Engine::Ref<Finger>* finger = &_finger;
            _onStartCallbacks.push_back([finger] {
                if (Finger* f = finger->Get()) f->Show();
            });
        }
        try {
            if (!_finger) throw Engine::NullReferenceException("the step has no finger");
            DefineAnimation();
        } catch (const std::exception& e) {
            Engine::Log::Error("Tutorial step: " + Engine::ShortTypeName(e) + " - " + e.what());
            return;
        }
        CreateTweens();
    }

    // Read-outs of the settings.
    [[nodiscard]] int loops() const { return _loops; }
    [[nodiscard]] Engine::LoopType loopType() const { return _loopType; }
    [[nodiscard]] float duration() const { return _duration; }
    [[nodiscard]] float delay() const { return _delay; }
    [[nodiscard]] Engine::Ease ease() const { return _ease; }
    [[nodiscard]] bool speedBased() const { return _speedBased; }
    [[nodiscard]] bool unscaledTime() const { return _unscaledTime; }
    [[nodiscard]] bool parentAvaliable() const { return _isParentAvaliable; }
    [[nodiscard]] const Engine::Tween& tween() const { return _tween; }
    [[nodiscard]] size_t StartCallbackCount() const { return _onStartCallbacks.size(); }
    [[nodiscard]] size_t StepCompleteCallbackCount() const { return _onStepCompleteCallbacks.size(); }

protected:
    virtual void DefineAnimation() {}
    virtual void CreateTweens() {}

    // The settings and callback lists as one bundle for the step's main tween.
    Engine::TweenParams tParams() {
        Engine::TweenParams p;
        p.onStart = [this] { StartCallbacks(_onStartCallbacks); };
        p.onUpdate = [this] { StartCallbacks(_onUpdateCallbacks); };
        p.onStepComplete = [this] { StartCallbacks(_onStepCompleteCallbacks); };
        p.onWaypointChange = [this](int) { StartCallbacks(_onWaypointChangeCallbacks); };
        p.onComplete = [this] { StartCallbacks(_onCompleteCallbacks); };
        p.loops = _loops;
        p.loopType = _loopType;
        p.ease = _ease;
        p.unscaled = _unscaledTime;
        p.speedBased = _speedBased;
        p.delay = _delay;
        return p;
    }
    // Runs a copy of the list in order: callbacks may add to the list while it runs; a failure
    // ends the run and goes to the caller.
    static void StartCallbacks(const std::vector<Callback>& callbacksList) {
        std::vector<Callback> run = callbacksList;
        for (auto& c : run)
            if (c) c();
    }
    Callback FollowAction(Engine::Transform* parent) {
        Engine::Ref<Engine::Transform> target(parent);
        Engine::Ref<Finger>* finger = &_finger;
        return [finger, target] {
            Finger* f = finger->Get();
            Engine::Transform* t = target.Get();
            if (f && t) f->SelfTransform()->SetPosition(t->position());
        };
    }
    // Where the finger is placed; nothing without a finger.
    void PlaceFinger(Engine::Vector3 position) {
        if (Finger* f = _finger.Get()) f->SelfTransform()->SetPosition(position);
    }
    void KillTween() {
        if (_tween.IsActive()) _tween.Kill(false);
    }
    // The value-tween pattern: a 0..1 tween of `length` seconds that carries the bundle;
    // `unscaledDecides` false forces scaled time after the bundle.
    void StartValueTween(float length, bool unscaledDecides) {
        KillTween();
        Engine::Tween t = Engine::Tween::Value(0, 1, length, [](float) {});
        if (Finger* f = _finger.Get()) t.SetTarget(f->gameObject());
        t.SetAs(tParams());
        if (!unscaledDecides) t.SetUpdate(false);
        _tween = t;
    }
    T& self() { return static_cast<T&>(*this); }

    std::vector<Callback> _onStartCallbacks;
    std::vector<Callback> _onCompleteCallbacks;
    std::vector<Callback> _onStepCompleteCallbacks;
    std::vector<Callback> _onPauseCallbacks;
    std::vector<Callback> _onUpdateCallbacks;
    std::vector<Callback> _onWaypointChangeCallbacks;
    int _loops = 1;  // -1: endless
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    float _duration = 1;  // seconds (a speed when speed-based)
    float _delay = 0;
    Engine::Ease _ease = Engine::Ease::Linear;
    bool _speedBased = false;
    bool _unscaledTime = false;
    Engine::Ref<Finger> _finger;
    bool _isParentAvaliable = false;
    Engine::Ref<Engine::Transform> _parent;
    Engine::Tween _tween;  // the step's timing tween (or sequence)

private:
    bool m_ShowAdded = false;
};

}  // namespace Zelq_Tutorials
