#include "shell/playkit/finger/FingerTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerUtils.h"

namespace Zelq_Tutorials {

std::shared_ptr<FingerTutorial> FingerTutorial::Create(std::vector<Step> array) {
    std::erase(array, nullptr);
    if (array.empty()) {
        Engine::Log::Error("FingerTutorial: a tutorial needs at least one step");
        return nullptr;
    }
    auto t = std::make_shared<FingerTutorial>(Token{});
    t->_primitiveList = array;
    t->_firstPrimitive = array.front();
    t->TakeFinger();
    std::weak_ptr<FingerTutorial> weak = t;
    for (size_t i = 0; i + 1 < array.size(); ++i) {
        std::weak_ptr<ITutorialPrimitive> nextWeak = array[i + 1];
        array[i]->_OnComplete([weak, nextWeak] {
            auto self = weak.lock();
            auto n = nextWeak.lock();
            if (!self || !n) return;
            self->Hide();
            self->PlayPrimitive(n);
        });
    }
    array.back()->_OnComplete([weak] {
        if (auto self = weak.lock()) self->AddLoop();
    });
    FingerManager::Add(t);
    return t;
}

FingerTutorial::~FingerTutorial() {
    // A dropped tutorial takes its tweens with it and gives its finger back.
    KillHideTween();
    for (auto& s : _primitiveList) s->Kill();
    if (HoldsFinger()) _finger->Release();
}

bool FingerTutorial::HoldsFinger() const {
    Finger* f = _finger.Get();
    return f && !f->IsDestroying() && f->IsHeldBy(this);
}

void FingerTutorial::TakeFinger() {
    Finger* f = FingerManager::GetAvaliableFinger();
    _finger = f;
    if (f) f->SetHolder(this);
    for (auto& s : _primitiveList) s->SetFinger(f);
}

FingerTutorial& FingerTutorial::SetLoops(int loops) {
    _loops = loops;
    return *this;
}

FingerTutorial& FingerTutorial::OnComplete(Callback callback) {
    m_OnCompleteCallbacks.push_back(std::move(callback));
    return *this;
}

FingerTutorial& FingerTutorial::OnUpdate(Callback callback) {
    for (auto& s : _primitiveList) s->_OnUpdate(callback);
    _onUpdateCallback = std::move(callback);
    return *this;
}

FingerTutorial& FingerTutorial::OnStepComplete(Callback) { return *this; }

void FingerTutorial::StartCallbacks(const std::vector<Callback>& list) {
    std::vector<Callback> run = list;
    for (auto& c : run)
        if (c) c();
}

void FingerTutorial::KillHideTween() {
    if (_hideFingerTween.IsActive()) _hideFingerTween.Kill(false);
}

void FingerTutorial::PlayPrimitive(const Step& primitive) {
    _activePrimitive = primitive;
    primitive->Play();
}

void FingerTutorial::AddLoop() {
    --_loops;
    if (_loops >= 1) {
        PlayPrimitive(_firstPrimitive);
        return;
    }
    if (_activePrimitive) _activePrimitive->Kill();
    Complete();
}

void FingerTutorial::Complete() {
    auto keep = shared_from_this();  // a completion callback may drop the last reference
    KillHideTween();
    if (HoldsFinger()) _finger->Release();
    StartCallbacks(m_OnCompleteCallbacks);
    _isPlaying = false;
}

void FingerTutorial::Play() {
    KillHideTween();
    if (_activePrimitive) _activePrimitive->Kill();
    if (!HoldsFinger()) TakeFinger();
    PlayPrimitive(_firstPrimitive);
    if (Finger* f = _finger.Get()) f->Resume();
    _isPlaying = true;
}

void FingerTutorial::Stop() {
    KillHideTween();
    for (auto& s : _primitiveList) s->Kill();
    if (HoldsFinger()) _finger->Release();
    _isPlaying = false;
}

void FingerTutorial::Pause() {
    KillHideTween();
    // A tutorial that gave its finger back must not freeze the finger of another one.
    if (HoldsFinger()) {
        if (_activePrimitive) _activePrimitive->Pause();
        _finger->Pause();
    }
    _isPlaying = false;
}

void FingerTutorial::Show() {
    KillHideTween();
    if (!_activePrimitive) return;
    if (!HoldsFinger()) TakeFinger();
    if (Finger* f = _finger.Get()) f->Show();
    _activePrimitive->Play();
    _isPlaying = true;
}

void FingerTutorial::Hide() {
    const bool holds = HoldsFinger();
    if (holds) _finger->Hide();
    if (holds && _activePrimitive) _activePrimitive->Kill();
    KillHideTween();
    if (holds) {
        // Keeps the update callback running while the finger is hidden.
        Callback update = _onUpdateCallback;
        _hideFingerTween = Engine::Tween::Value(0, 1, FingerUtils::INFINITY_LENGTH, [](float) {})
                               .SetLoops(-1, Engine::LoopType::Restart)
                               .SetUpdate(false)
                               .SetTarget(_finger->gameObject())
                               .OnUpdate([update] {
                                   if (update) update();
                               });
    }
    _isPlaying = false;
}

void FingerTutorial::NextStep() {
    KillHideTween();
    if (_activePrimitive) _activePrimitive->Complete();
}

}  // namespace Zelq_Tutorials
