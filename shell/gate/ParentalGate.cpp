/*
 * Runs the question popup from opening to removal. Show picks the sum, marks the matching answer
 * and wires the closing buttons; a tap on an answer then either closes the popup with the success
 * action or wobbles the shake target. Closing by any route runs the given action first and removes
 * the popup afterwards.
 */
#include "shell/gate/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/extensions/Extensions.h"

// ---- PopupController -----------------------------------------------------------------------------

void PopupController::Show() {
    auto close = [this] { Close({}); };
    if (auto* b = ShadowButton.Get()) b->onClick.AddListener(close);
    if (auto* b = CloseButton.Get()) b->onClick.AddListener(close);
}

void PopupController::Close(const std::function<void()>& action) {
    // The action may be a reference to a member of this popup, so it has to run while the popup
    // still exists. An empty one is skipped.
    if (action) action();
    ClosePopup();
}

// Gone from the screen at once; freed at the end of the frame, since the tap that closes it is
// still being delivered.
void PopupController::ClosePopup() {
    gameObject()->SetActive(false);
    Engine::Destroy(gameObject());
}

// ---- ParentCheckPopup ----------------------------------------------------------------------------

void ParentCheckPopup::Show() {
    SetAnswers();
    auto force = [this] { ForceClose(); };
    if (auto* b = ShadowButton.Get()) b->onClick.AddListener(force);
    if (auto* b = CloseButton.Get()) b->onClick.AddListener(force);
}

void ParentCheckPopup::SetAnswers() {
    int r = Engine::Random::Range(2, 10);
    m_AnswerResultValue = r;
    // Drawing from 1 to r - 1 keeps both terms at least 1, which is why r starts at 2. With r = 7
    // and a = 3 the text reads "3 + 4 = ?".
    int a = Engine::Random::Range(1, r);
    int b = r - a;
    for (auto& ref : Answers)
        if (auto* answer = ref.Get(); answer && answer->Value == r) {
            // Only the first button carrying the sum is marked, and the others keep their flag, so
            // the row needs a button for each possible sum from 2 to 9.
            answer->IsRight = true;
            break;
        }
    if (auto* q = QuestionText.Get()) q->SetText(std::to_string(a) + " + " + std::to_string(b) + " = ?");
}

void ParentCheckPopup::WrongAnswer() {
    if (auto* s = ShakeTarget.Get()) s->Rotate();
}

// ---- ParentAnswer --------------------------------------------------------------------------------

void ParentAnswer::Awake() {
    if (auto* b = Button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &ParentAnswer::Answer));
}

void ParentAnswer::Answer() {
    auto* popup = Popup.Get();
    if (!popup) return;
    if (IsRight) popup->Close(popup->successAction());
    else popup->WrongAnswer();
}

// ---- Shake ---------------------------------------------------------------------------------------

Engine::Transform* Shake::TargetTransform() const { return Target ? Target.Get() : transform(); }

void Shake::OnEnable() {
    if (ShakeAutomaticly) Rotate();
}

void Shake::OnDisable() {
    if (ShakeAutomaticly) TweenUtils::KillIfValid(m_RotTween);
}

void Shake::Rotate() {
    Engine::Transform* t = TargetTransform();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    auto swing = [t](float angle, float seconds) {
        return Engine::Tween::Rotate(t, {.to = {0, 0, angle}, .duration = seconds, .local = true});
    };
    Engine::Ref<Shake> self(this);
    // Three chained swings: with the defaults, to 10 degrees in 0.15 s, to -10 in 0.3 s and back
    // to 0 in 0.15 s. m_RotTween is replaced at each stage so that OnDisable kills the one in
    // progress.
    m_RotTween = swing(RotateAngle, RotateTime / 2).OnComplete([self, swing] {
        if (!self) return;
        self->m_RotTween = swing(-self->RotateAngle, self->RotateTime).OnComplete([self, swing] {
            if (!self) return;
            self->m_RotTween = swing(0.0f, self->RotateTime / 2).OnComplete([self] {
                if (!self) return;
                CoroutineExtensions::DelayedCall(self.Get(), self->RotateDelay, [self] {
                    // The flag is read when the delay ends, so a manual wobble also gets here but
                    // doesn't repeat.
                    if (self && self->ShakeAutomaticly) self->Rotate();
                });
            });
        });
    });
}
