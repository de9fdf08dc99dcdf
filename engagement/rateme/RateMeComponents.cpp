/*
 * Drives the widgets of a rating dialog, which talk to each other through class-wide events
 * instead of direct references. A press on a star raises OnStarClicked with that star's answer and
 * x position; the stars use the position to light up or dim, and the buttons use the event to
 * unlock or grow. The rate and close buttons raise events of their own, and the closing of the
 * dialog comes back from RateMeModule to be counted in the saved preferences. Because the events
 * outlive a single dialog, a component that binds itself has to unbind with the same object and
 * method.
 */
#include "engagement/rateme/RateMeComponents.h"

#include "engagement/rateme/RateMeModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/coroutines/DoSmoothInstruction.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/views/OrderedViewsManager.h"

namespace RateMePlugin {
namespace {
void SetAlpha(Engine::UI::Image* image, float alpha) {
    // Accepting null here lets callers pass the result of Ref::Get() unchecked, as the running
    // fade does on each step.
    if (!image) return;
    auto c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
}  // namespace

// ---- The panel ---------------------------------------------------------------------------------

void PanelScript::Awake() { background = gameObject()->GetComponent<Engine::UI::Image>(); }

void PanelScript::OnEnable() {
    // The fade captures this reference and not the panel, so its steps touch the image only while
    // it can still be reached.
    Engine::Ref<Engine::UI::Image> image = background;
    // Cleared before the routine starts, so the background does not show at the alpha set in the
    // scene before the first step. From there it rises to 100/255, about 0.39.
    SetAlpha(image.Get(), 0);
    m_Fade = Engine::StartRoutine(
        this,
        Zelq::DoSmoothInstruction(0, target_alpha, 1.0f, Engine::Delegate<float>([image](float a) { SetAlpha(image.Get(), a); }))
            .Run());
    Zelq::OrderedViewsManager::AddView(this, order);
    RateMeModule::PlaySound(true);
}

void PanelScript::OnDisable() {
    RateMeModule::PlaySound(false);
    // The view was added by pointer, so it has to be taken out again before the panel goes away.
    Zelq::OrderedViewsManager::RemoveView(this);
}

void PanelScript::OnVisibilityChanged(bool visible) {
    // Scaling to zero hides the panel but leaves it enabled. OnDisable does not run, so the panel
    // keeps its place among the views and can be scaled back when its turn comes.
    transform()->SetLocalScale(visible ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0});
}

Engine::Event<>& RateMePanel::OnShown() {
    static Engine::ClassWide<Engine::Event<>> event([](Engine::Event<>& e) { e.RemoveAllListeners(); });
    return *event;
}

void RateMePanel::OnEnable() {
    // The base runs first, so the panel is already registered as a view and its fade started when
    // the listeners are told.
    PanelScript::OnEnable();
    OnShown().Invoke();
}

void RateMeOnShown::OnEnable() {
    m_Listening = RateMePanel::OnShown().Subscribe([this] { m_OnShown.Invoke(); });
}
// Assigning an empty handle ends the subscription, which matters because its lambda holds a raw
// this.
void RateMeOnShown::OnDisable() { m_Listening = {}; }

// ---- Stars -------------------------------------------------------------------------------------

StarScript::StarEvent& StarScript::OnStarClicked() {
    static Engine::ClassWide<StarEvent> event;
    return *event;
}

void StarScript::Awake() { starImage = gameObject()->GetComponent<Engine::UI::Image>(); }

void StarScript::OnEnable() {
    // Each showing starts with no star chosen. The call is virtual, so a RateMeStar resets its
    // sprite and size here.
    SetActive(false);
    OnStarClicked() += Engine::Delegate<bool, float>::Bind(this, &StarScript::CheckIfActive, "StarScript");
}
void StarScript::OnDisable() {
    OnStarClicked() -= Engine::Delegate<bool, float>::Bind(this, &StarScript::CheckIfActive, "StarScript");
}

// The pressed star does not light itself directly; it gets its own event like the others, so one
// rule in CheckIfActive covers all of them.
void StarScript::OnPointerDown(Engine::UI::PointerEventData&) { OnStarClicked().Invoke(positive, transform()->position().x); }

// With stars at x 100, 200 and 300, a press on the middle one sends 200: the first two pass the
// test and light up, the third dims. A later press on the first sends 100 and dims the second
// again. Equality must count, or the pressed star would stay dark.
void StarScript::CheckIfActive(bool, float xOffset) { SetActive(transform()->position().x <= xOffset); }

void StarScript::SetActive(bool active) { SetAlpha(starImage.Get(), active ? 1.0f : PanelScript::target_alpha); }

// Replaces the base behaviour entirely: the state shows through sprite and size, and the image's
// alpha is left alone.
void RateMeStar::SetActive(bool active) {
    auto* image = m_Image.Get();
    if (!image) return;
    image->SetSprite(active ? m_ActiveSprite : m_NotActiveSprite);
    image->rectTransform()->SetSizeDelta(active ? m_ActiveSize : m_NotActiveSize);
}

// ---- Buttons -----------------------------------------------------------------------------------

Zelq::SafeEvent<Engine::Action>& RateButtonScript::OnRateClicked() {
    static Engine::ClassWide<Zelq::SafeEvent<Engine::Action>> event;
    return *event;
}

void RateButtonScript::Awake() {
    btn = gameObject()->GetComponent<Engine::UI::Button>();
    // Added in Awake, which runs once, so hiding and showing the button again does not add a
    // second listener.
    if (auto* b = btn.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &RateButtonScript::OnClick, "RateButton"));
}

void RateButtonScript::OnEnable() {
    // OnDisable makes the same test, so ignoreStars must not change while the button is enabled;
    // otherwise the binding would be left behind or removed without having been made.
    if (ignoreStars) return;
    if (auto* b = btn.Get()) b->SetInteractable(false);
    StarScript::OnStarClicked() += Engine::Delegate<bool, float>::Bind(this, &RateButtonScript::OnStarClicked, "RateButton");
    if (auto* a = animator.Get()) a->SetEnabled(false);
}

void RateButtonScript::OnDisable() {
    if (ignoreStars) return;
    StarScript::OnStarClicked() -= Engine::Delegate<bool, float>::Bind(this, &RateButtonScript::OnStarClicked, "RateButton");
}

void RateButtonScript::OnStarClicked(bool, float) {
    if (auto* b = btn.Get()) b->SetInteractable(true);
    if (auto* a = animator.Get()) a->SetEnabled(true);
}

void RateButtonScript::OnClick() {
    // The answer is set before the event goes out, so whoever handles the rate click already finds
    // it. With stars in use this step is skipped, as the star press carries the answer.
    if (ignoreStars) RateMeModule::SetPositive(true);
    if (auto* b = btn.Get(); b && b->interactable()) OnRateClicked().Invoke();
}

void RateMeButton::OnEnable() {
    StarScript::OnStarClicked() += Engine::Delegate<bool, float>::Bind(this, &RateMeButton::Grow, "RateMeButton");
}

void RateMeButton::Start() {
    if (auto* rt = m_RectTransform.Get()) rt->SetSizeDelta(m_InitialSize);
}

void RateMeButton::OnDestroy() {
    StarScript::OnStarClicked() -= Engine::Delegate<bool, float>::Bind(this, &RateMeButton::Grow, "RateMeButton");
    m_Grow.Kill();
}

void RateMeButton::Grow(bool, float) {
    Engine::Ref<Engine::RectTransform> rt = m_RectTransform;
    if (!rt) return;
    // A second press can arrive while the button is still growing. Stopping the old tween keeps
    // two of them from writing the size at once, and the new one starts from the size reached so
    // far.
    m_Grow.Kill();
    m_Grow = Engine::Tween::To<Engine::Vector2>([rt] { return rt ? rt->sizeDelta() : Engine::Vector2{}; },
                                                [rt](Engine::Vector2 size) {
                                                    if (auto* r = rt.Get()) r->SetSizeDelta(size);
                                                },
                                                m_ActiveSize, m_TweenDuration, gameObject())
                 .SetEase(Engine::Ease::OutElastic);
}

Zelq::SafeEvent<Engine::Action>& CloseButton::OnClose() {
    static Engine::ClassWide<Zelq::SafeEvent<Engine::Action>> event;
    return *event;
}

void CloseButton::Awake() {
    if (auto* b = gameObject()->GetComponent<Engine::UI::Button>())
        b->onClick.AddListener(Engine::Action::Bind(this, &CloseButton::OnClick, "CloseButton"));
}

void CloseButton::OnClick() {
    if (OnClose()) OnClose().Invoke();
    else Zelq::SceneManagement::SceneLoaderBase::SwitchToScene(Zelq::ZelqSettings::settings().first_scene_name);
}

void TextScript::OnEnable() {
    // The text is fetched at each enabling, so a changed language shows the next time the dialog
    // opens.
    if (auto* text = gameObject()->GetComponent<Engine::UI::Text>())
        text->SetText(RateMeModule::GetLocalisedText(localizationKey));
}

// ---- The counter -------------------------------------------------------------------------------

void RateMeCaller::Start() { m_OffersCounter = Engine::PlayerPrefs::GetInt(SAVE_KEY_NUMBER_OFFERS, 0); }

void RateMeCaller::OnEnable() {
    RateMeModule::OnCloseDialogue() += Engine::Delegate<bool>::Bind(this, &RateMeCaller::OnDialogClosed, "RateMeCaller");
}
void RateMeCaller::OnDisable() {
    RateMeModule::OnCloseDialogue() -= Engine::Delegate<bool>::Bind(this, &RateMeCaller::OnDialogClosed, "RateMeCaller");
}

void RateMeCaller::OnDialogClosed(bool positive) {
    ++m_OffersCounter;
    // Starting from 0, a first dialog closed without a satisfied answer stores 1 and a second
    // stores 2. A satisfied answer stores 2 at once, the same value as having used up the offers.
    Engine::PlayerPrefs::SetInt(SAVE_KEY_NUMBER_OFFERS, positive ? MAX_NUMBER_OF_OFFERS : m_OffersCounter);
    // Written out right away, so the count does not depend on a later save.
    Engine::PlayerPrefs::Save();
}

}  // namespace RateMePlugin
