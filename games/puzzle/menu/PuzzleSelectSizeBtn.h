#pragma once
// One grid-size button of the jigsaw menu. A tap raises the class-wide OnClick (the size panel
// then locks every size button) and pulses the button; the pulse's "OnSelected" animation event
// raises the class-wide OnSelected with the button's size.
//
// PulseAnimation is the pulse's look: a state behaviour that bounces the animator's object while
// its state plays.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/puzzle/menu/PuzzleMenuController.h"

namespace Engine {
class Animator;
namespace UI {
class Button;
}
}  // namespace Engine

class PuzzleSelectSizeBtn : public Engine::Component {
public:
    static constexpr const char* PULSE_TRIGGER = "Pulse";
    static constexpr const char* SELECTED_EVENT = "OnSelected";

    PuzzleMenuController::PuzzleSize PuzzleSize = PuzzleMenuController::PuzzleSize::_2x2;
    Engine::Ref<Engine::Animator> m_Animator;  // carries an AnimationEventHandler
    Engine::Ref<Engine::UI::Button> m_Button;  // this object's button when unset

    static Engine::Event<PuzzleMenuController::PuzzleSize>& OnSelected();
    static Engine::Event<>& OnClick();

    void Item_OnClick();
    void Start() override;

    // Bounces the animator's object up and back over the state's clip.
    class PulseAnimation : public Engine::StateMachineBehaviour {
    public:
        float scale = 1.15f;  // at the top of the bounce
        void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;
    };
};
