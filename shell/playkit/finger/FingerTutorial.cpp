/*
 * Chains gesture steps through their completion callbacks: each step's callback starts the next
 * one, and the last step's callback counts the pass and either replays the first step or finishes.
 * Create wires this chain once. m_ActivePrimitive holds the step played last, and Pause, Show,
 * Hide and NextStep act on it, while Play goes back to the first step. The finger comes from a
 * shared pool, so it is released, paused or hidden only after HoldsFinger confirms that this
 * tutorial still owns it.
 */
#include "shell/playkit/finger/FingerTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerUtils.h"

namespace Zelq_Tutorials {

std::shared_ptr<FingerTutorial> FingerTutorial::Create(std::vector<Step> array) {
    // Null steps go first, so front(), back() and the later loops can use every entry unchecked,
    // and a list of nulls counts as empty.
    std::erase(array, nullptr);
    if (array.empty()) {
        Engine::Log::Error("FingerTutorial: a tutorial needs at least one step");
        return nullptr;
    }
    auto t = std::make_shared<FingerTutorial>(Token{});
    t->m_PrimitiveList = array;
    t->m_FirstPrimitive = array.front();
    t->TakeFinger();
    std::weak_ptr<FingerTutorial> weak = t;
    for (size_t i = 0; i + 1 < array.size(); ++i) {
        std::weak_ptr<ITutorialPrimitive> nextWeak = array[i + 1];
        // With {tap, drag}, tap's callback hides and then plays drag, and drag's callback calls
        // AddLoop. Both sides are weak because the tutorial owns the steps and the steps own these
        // callbacks; strong pointers would form a cycle.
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
    for (auto& s : m_PrimitiveList) s->Kill();
    if (HoldsFinger()) m_Finger->Release();
}

// A non-null finger is not enough: it may be on its way to destruction or already have another
// holder.
bool FingerTutorial::HoldsFinger() const {
    Finger* f = m_Finger.Get();
    return f && !f->IsDestroying() && f->IsHeldBy(this);
}

void FingerTutorial::TakeFinger() {
    Finger* f = FingerManager::GetAvaliableFinger();
    m_Finger = f;
    if (f) f->SetHolder(this);
    for (auto& s : m_PrimitiveList) s->SetFinger(f);
}

FingerTutorial& FingerTutorial::SetLoops(int loops) {
    m_Loops = loops;
    return *this;
}

FingerTutorial& FingerTutorial::OnComplete(Callback callback) {
    m_OnCompleteCallbacks.push_back(std::move(callback));
    return *this;
}

FingerTutorial& FingerTutorial::OnUpdate(Callback callback) {
    for (auto& s : m_PrimitiveList) s->_OnUpdate(callback);
    m_OnUpdateCallback = std::move(callback);
    return *this;
}

FingerTutorial& FingerTutorial::OnStepComplete(Callback) { return *this; }

void FingerTutorial::StartCallbacks(const std::vector<Callback>& list) {
    // Iterates over a copy, so a callback may register another one without invalidating the loop.
    std::vector<Callback> run = list;
    for (auto& c : run)
        if (c) c();
}

void FingerTutorial::KillHideTween() {
    if (m_HideFingerTween.IsActive()) m_HideFingerTween.Kill(false);
}

void FingerTutorial::PlayPrimitive(const Step& primitive) {
    m_ActivePrimitive = primitive;
    primitive->Play();
}

void FingerTutorial::AddLoop() {
    // Runs after a full pass. SetLoops(2) goes to 1 and replays, then to 0 and completes; 0 goes
    // to -1 and completes after one pass.
    --m_Loops;
    if (m_Loops >= 1) {
        PlayPrimitive(m_FirstPrimitive);
        return;
    }
    if (m_ActivePrimitive) m_ActivePrimitive->Kill();
    Complete();
}

void FingerTutorial::Complete() {
    auto keep = shared_from_this();  // a completion callback may drop the last reference
    KillHideTween();
    if (HoldsFinger()) m_Finger->Release();
    StartCallbacks(m_OnCompleteCallbacks);
    m_IsPlaying = false;
}

void FingerTutorial::Play() {
    KillHideTween();
    if (m_ActivePrimitive) m_ActivePrimitive->Kill();
    if (!HoldsFinger()) TakeFinger();
    PlayPrimitive(m_FirstPrimitive);
    if (Finger* f = m_Finger.Get()) f->Resume();
    m_IsPlaying = true;
}

void FingerTutorial::Stop() {
    KillHideTween();
    for (auto& s : m_PrimitiveList) s->Kill();
    if (HoldsFinger()) m_Finger->Release();
    m_IsPlaying = false;
}

void FingerTutorial::Pause() {
    KillHideTween();
    // A tutorial that gave its finger back must not freeze the finger of another one.
    if (HoldsFinger()) {
        if (m_ActivePrimitive) m_ActivePrimitive->Pause();
        m_Finger->Pause();
    }
    m_IsPlaying = false;
}

void FingerTutorial::Show() {
    KillHideTween();
    if (!m_ActivePrimitive) return;
    if (!HoldsFinger()) TakeFinger();
    if (Finger* f = m_Finger.Get()) f->Show();
    m_ActivePrimitive->Play();
    m_IsPlaying = true;
}

void FingerTutorial::Hide() {
    // Read once, so the hiding, the kill and the new tween below all follow the same answer.
    const bool holds = HoldsFinger();
    if (holds) m_Finger->Hide();
    if (holds && m_ActivePrimitive) m_ActivePrimitive->Kill();
    KillHideTween();
    if (holds) {
        // Keeps the update callback running while the finger is hidden.
        Callback update = m_OnUpdateCallback;
        m_HideFingerTween = Engine::Tween::Value(0, 1, FingerUtils::INFINITY_LENGTH, [](float) {})
                                .SetLoops(-1, Engine::LoopType::Restart)
                                .SetUpdate(false)
                                .SetTarget(m_Finger->gameObject())
                                .OnUpdate([update] {
                                    if (update) update();
                                });
    }
    m_IsPlaying = false;
}

void FingerTutorial::NextStep() {
    KillHideTween();
    // Completing the step runs its callbacks, so the chain set up in Create moves on by itself.
    if (m_ActivePrimitive) m_ActivePrimitive->Complete();
}

}  // namespace Zelq_Tutorials
