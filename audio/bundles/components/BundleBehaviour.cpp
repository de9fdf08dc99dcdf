/*
 * Connects scene components to content bundles, which they look up by index in BundlesManager.
 * Awake settles first whether a component stays, and later callbacks check removed() or a flag
 * that only a component that stayed can have set. Load progress is polled in Update, which defers
 * OnDone by one frame; the language variant shows its overlay when a target language is announced
 * and hides it in OnDone. Event subscriptions are paired with a flag, so the mirror callback
 * undoes just what was added.
 */
#include "audio/bundles/components/BundleBehaviour.h"

#include <cmath>

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/LocalizationBundles.h"
#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::AssetBundles {

void BundleBehaviour::Awake() {
    if (ZelqSettings::AllowedAssetBundles()) {
        Init();
        return;
    }
    // Set along with the Destroy request, so that a callback still reaching this component sees
    // removed() and leaves the uninitialised fields alone.
    m_Removed = true;
    Engine::Destroy(this);
}

// ---- BundleLoadingProgress ---------------------------------------------------------------------

void BundleLoadingProgress::Init() { managedBundle = BundlesManager::GetBundle(bundle); }

void BundleLoadingProgress::Update() {
    if (removed() || !managedBundle) return;
    const float value = managedBundle->progress();
    // lastValue starts at 0, so nothing is written until progress leaves 0, and OnDone is queued
    // once per arrival at 1, not on every frame spent there.
    if (value == lastValue) return;
    if (auto* image = progress.Get()) image->SetFillAmount(value);
    // The percentage is cut, not rounded: 0.999 gives "99%", and at 1 the text becomes a blank.
    if (auto* text = percent.Get())
        text->SetText(value >= 1.0f ? std::string(" ") : std::to_string(static_cast<int>(std::trunc(value * 100.0f))) + "%");
    if (value >= 1.0f) {
        // The queued call holds a Ref and checks it again, because the component may be destroyed
        // before the next frame.
        Engine::Ref<BundleLoadingProgress> self(this);
        NextFrameCall::Add([self] {
            if (auto* p = self.Get()) p->OnDone();
        });
    }
    lastValue = value;
}

// ---- LanguageBundleProgress --------------------------------------------------------------------

void LanguageBundleProgress::Init() {
    BundleLoadingProgress::Init();
    langButton = GetComponent<Localization::LangButton>();
    // References already set in the scene win; the children are searched only for missing ones.
    if (!progress) progress = gameObject()->GetComponentInChildren<Engine::UI::Image>(true);
    if (auto* image = progress.Get()) image->SetEnabled(false);
    if (!percent) percent = gameObject()->GetComponentInChildren<Engine::UI::Text>(true);
}

void LanguageBundleProgress::Start() {
    if (removed()) return;
    if (auto* storage = dynamic_cast<LocalizationBundles*>(LocalizationManager::storage())) {
        storage->OnTargetChanged += Engine::Delegate<Languages::Language>::Bind(this, &LanguageBundleProgress::OnTargetChanged);
        m_Subscribed = true;
    }
}

void LanguageBundleProgress::OnDestroy() {
    if (!m_Subscribed) return;
    // The storage is looked up afresh, as it may have been replaced or gone since Start.
    if (auto* storage = dynamic_cast<LocalizationBundles*>(LocalizationManager::storage()))
        storage->OnTargetChanged -= Engine::Delegate<Languages::Language>::Bind(this, &LanguageBundleProgress::OnTargetChanged);
    m_Subscribed = false;
}

void LanguageBundleProgress::OnTargetChanged(Languages::Language target) {
    auto* button = langButton.Get();
    if (button)
        if (auto* image = button->img.Get()) image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    // The button's own flag is now grey, so the target language's sprite filling over it shows the
    // progress.
    if (auto* image = progress.Get()) {
        if (button) image->SetSprite(button->GetLangSprite(target));
        image->SetEnabled(true);
    }
    SetEnabled(true);
}

void LanguageBundleProgress::OnDone() {
    if (auto* button = langButton.Get())
        if (auto* image = button->img.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (auto* image = progress.Get()) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
}

// ---- ImageFromBundle ---------------------------------------------------------------------------

bool ImageFromBundle::IsLocalizedBundle() const {
    auto b = BundlesManager::GetBundle(bundle);
    return b && b->localized;
}

void ImageFromBundle::OnEnable() {
    if (removed()) return;
    Refresh(Languages::Language::None);
    // The flag keeps a repeated enable from adding a second listener.
    if (IsLocalizedBundle() && !m_Subscribed) {
        LocalizationManager::OnLanguageLoaded() += Engine::Delegate<Languages::Language>::Bind(this, &ImageFromBundle::Refresh);
        m_Subscribed = true;
    }
}

void ImageFromBundle::OnDisable() {
    if (!m_Subscribed) return;
    LocalizationManager::OnLanguageLoaded() -= Engine::Delegate<Languages::Language>::Bind(this, &ImageFromBundle::Refresh);
    m_Subscribed = false;
}

// The language argument is ignored: it is there to match the event's signature, and OnEnable
// passes None.
void ImageFromBundle::Refresh(Languages::Language) {
    auto* image = GetComponent<Engine::UI::Image>();
    auto managed = BundlesManager::GetBundle(bundle);
    std::shared_ptr<Engine::Sprite> sprite;
    if (image && managed && managed->TryLoadAsset(sprite_name, sprite)) image->SetSprite(std::move(sprite));
}

// ---- UpdateAssetBundlesButton ------------------------------------------------------------------

void UpdateAssetBundlesButton::OnPointerClick(Engine::UI::PointerEventData&) {
    if (removed() || !valid) return;
    // Cleared before the call, so a click arriving during the update is already refused.
    valid = false;
    BundlesManager::UpdateAndReloadAllBundles();
}

}  // namespace Zelq::AssetBundles
