#pragma once
// The rate-me dialog's parts, as the rate-me scene and the dialog's canvas template place them:
// the dimmed panel, the stars, the rate and close buttons and the text; and the counter of shown
// dialogs. The parts raise class-wide events that the module answers, so a dialog can be laid out
// anew without touching the module.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/events/SafeEvent.h"
#include "framework/views/IOrderedView.h"

namespace Engine {
class Animator;
class Sprite;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace RateMePlugin {

// The dialog's dimmed background: it fades in over a second, takes its place among the ordered
// views (hidden while a view above it shows) and plays the voice prompt while enabled.
class PanelScript : public Engine::Component, public Zelq::IOrderedView {
public:
    static constexpr float target_alpha = 100 / 255.0f;
    int order = 0;
    Engine::Ref<Engine::UI::Image> background;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnVisibilityChanged(bool visible) override;

private:
    Engine::RoutineHandle m_Fade;
};

class RateMePanel : public PanelScript {
public:
    static Engine::Event<>& OnShown();
    void OnEnable() override;
};

// Relays the panel's showing to what the scene set here.
class RateMeOnShown : public Engine::Component {
public:
    Engine::Event<> m_OnShown;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription m_Listening;
};

// One star: a press tells every star (and the module) which one was chosen; it and all stars to
// its left light up.
class StarScript : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    using StarEvent = Zelq::SafeEvent<Engine::Delegate<bool, float>>;
    static StarEvent& OnStarClicked();  // (positive, the star's world x)

    bool positive = false;
    Engine::Ref<Engine::UI::Image> starImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void CheckIfActive(bool positive, float xOffset);
    // Lit: full alpha; else dimmed.
    virtual void SetActive(bool active);
};

// A star with a sprite and a size for each state.
class RateMeStar : public StarScript {
public:
    Engine::Ref<Engine::UI::Image> m_Image;
    std::shared_ptr<Engine::Sprite> m_NotActiveSprite, m_ActiveSprite;
    Engine::Vector2 m_NotActiveSize{}, m_ActiveSize{};
    void SetActive(bool active) override;
};

// The rate button: locked until a star is chosen (unless it ignores the stars, where a press is a
// satisfied answer).
class RateButtonScript : public Engine::Component {
public:
    static Zelq::SafeEvent<Engine::Action>& OnRateClicked();

    bool ignoreStars = false;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::UI::Button> btn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

protected:
    void OnStarClicked(bool positive, float xOffset);
};

// A rate button that grows with an elastic bounce when a star is chosen.
class RateMeButton : public RateButtonScript {
public:
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Engine::Vector2 m_InitialSize{}, m_ActiveSize{};
    float m_TweenDuration = 0.25f;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Grow(bool positive, float xOffset);
    Engine::Tween m_Grow;
};

class CloseButton : public Engine::Component {
public:
    static Zelq::SafeEvent<Engine::Action>& OnClose();
    void Awake() override;
    // With no one listening the dialog leads to the first scene of the settings.
    void OnClick();
};

class TextScript : public Engine::Component {
public:
    std::string localizationKey = "zelq_rateme_dialogue";
    void OnEnable() override;
};

// Counts the dialogs answered or closed in "Rate_Me_Offers"; a satisfied answer sets it to the
// most there are.
class RateMeCaller : public Engine::Component {
public:
    static constexpr const char* SAVE_KEY_NUMBER_OFFERS = "Rate_Me_Offers";
    static constexpr int MAX_NUMBER_OF_OFFERS = 2;
    std::vector<std::string> NotShowAfterScenes{"MenuCutScene", "MainMenu"};
    int m_OffersCounter = 2;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDialogClosed(bool positive);
};

}  // namespace RateMePlugin
