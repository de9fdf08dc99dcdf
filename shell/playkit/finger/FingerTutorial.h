#pragma once
// A chain of gesture steps played on one pooled finger: step after step, the whole chain as many
// times as asked, then the finger goes back to the pool and the completion callbacks run.
//
//   auto tutorial = FingerTutorial::Create({tap, drag});
//   tutorial->SetLoops(2).OnComplete([] { ... });
//   tutorial->Play();
//
// Tutorials are shared objects made by Create (the steps' chain callbacks hold them weakly, and
// the finger pool's registry lists them for FingerManager::KillAll).
//
// The finger: taken at creation, given back by Stop and by completion. A tutorial that gave its
// finger back no longer touches it (the pool may have handed it to another tutorial); Play or Show
// take a finger again. Hide on a tutorial that holds no finger starts no endless hide tween, and a
// tutorial that is dropped stops itself, so no hide tween or step tween outlives its owner. Tweens
// are bound to the finger's object, so they also end with the finger's scene.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "shell/playkit/finger/TutorialPrimitive.h"

namespace Zelq_Tutorials {

class FingerTutorial : public std::enable_shared_from_this<FingerTutorial> {
public:
    using Step = std::shared_ptr<ITutorialPrimitive>;
    // At least one step; an empty list gives nullptr and an error log.
    static std::shared_ptr<FingerTutorial> Create(std::vector<Step> array);
    static std::shared_ptr<FingerTutorial> Create(Step primitive) { return Create(std::vector<Step>{std::move(primitive)}); }
    ~FingerTutorial();
    FingerTutorial(const FingerTutorial&) = delete;  // its steps call back into this object
    FingerTutorial& operator=(const FingerTutorial&) = delete;

    [[nodiscard]] Finger* GetFinger() const { return m_Finger.Get(); }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool HoldsFinger() const;
    [[nodiscard]] int loops() const { return m_Loops; }
    [[nodiscard]] const Engine::Tween& hideTween() const { return m_HideFingerTween; }

    FingerTutorial& SetLoops(int loops);  // passes of the whole chain; 0 or less plays once
    FingerTutorial& OnComplete(Callback callback);
    // Added to every step's update list; the hide tween carries the latest one.
    FingerTutorial& OnUpdate(Callback callback);
    FingerTutorial& OnStepComplete(Callback callback);  // registers nothing

    void Play();
    void Stop();
    void Pause();
    void Show();
    void Hide();
    void NextStep();

private:
    struct Token {};

public:
    explicit FingerTutorial(Token) {}

private:
    void PlayPrimitive(const Step& primitive);
    void AddLoop();
    void Complete();
    void KillHideTween();
    void TakeFinger();  // from the pool, handed to every step
    static void StartCallbacks(const std::vector<Callback>& list);

    std::vector<Callback> m_OnCompleteCallbacks;
    int m_Loops = 1;
    Engine::Ref<Finger> m_Finger;
    Step m_ActivePrimitive;
    Step m_FirstPrimitive;
    bool m_IsPlaying = false;
    Engine::Tween m_HideFingerTween;
    Callback m_OnUpdateCallback;
    std::vector<Step> m_PrimitiveList;
};

}  // namespace Zelq_Tutorials
