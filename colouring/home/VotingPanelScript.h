#pragma once
// The rating panel: five stars and a submit button. A rating leads to the application's store
// page, after a grown-up passed the parental gate; four or five stars end the offers.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Sprite;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

class VotingPanelScript : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::Image>> Stars;                                   // five
    std::vector<std::shared_ptr<Engine::Sprite>> EnabledStarSprite, DisabledStarSprite;  // one per star
    Engine::Ref<Engine::UI::Button> SubmitButton;
    Engine::Ref<Engine::Component> SubmitAnimator;  // the submit button's call to be pressed

    void Voting(int stars);  // 1..5, from the star buttons
    void OnButtonClick();    // submit
    void ClosePanel();
    void OpenStore();
    void PlaySound();
    [[nodiscard]] int VoteStarsCount() const { return _voteStarsCount; }

    void OnEnable() override;

private:
    int _voteStarsCount = 0;
};
