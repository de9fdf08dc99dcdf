#pragma once
// Scene components that show content-bundle state or content. Each removes itself when content
// bundles are off (before Init, so none touches the bundle manager), so the same scenes work with
// and without bundles.
//
//   BundleLoadingProgress   fill and percentage of one bundle's load
//   LanguageBundleProgress  the language button's flag filling up while its voice bundle loads
//   ImageFromBundle         an image whose sprite comes from a bundle
//   UpdateAssetBundlesButton  refreshes all bundles, once
#include <memory>
#include <string>

#include "audio/bundles/ManagedBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/langui/LangButton.h"
#include "framework/localization/Languages.h"

namespace Zelq::AssetBundles {

class BundleBehaviour : public Engine::Component {
public:
    void Awake() override;
    virtual void Init() = 0;

protected:
    // The component is on its way out: content bundles are off.
    [[nodiscard]] bool removed() const { return m_Removed; }

private:
    bool m_Removed = false;
};

class BundleLoadingProgress : public BundleBehaviour {
public:
    int bundle = 0;                           // index in the bundle settings
    Engine::Ref<Engine::UI::Image> progress;  // optional: its fill shows the progress
    Engine::Ref<Engine::UI::Text> percent;    // optional
    std::shared_ptr<ManagedBundle> managedBundle;
    float lastValue = 0.0f;

    void Init() override;
    void Update() override;
    // Runs the frame after the progress reached 1.
    virtual void OnDone() {}
};

class LanguageBundleProgress : public BundleLoadingProgress {
public:
    Engine::Ref<Localization::LangButton> langButton;

    void Init() override;
    void Start() override;
    void OnDestroy() override;
    void OnDone() override;

private:
    void OnTargetChanged(Languages::Language target);
    bool m_Subscribed = false;
};

class ImageFromBundle : public BundleBehaviour {
public:
    std::string sprite_name;  // the sprite's asset name in the bundle
    int bundle = 0;           // index in the bundle settings

    void Init() override {}
    void OnEnable() override;
    void OnDisable() override;
    // Shows the bundle's sprite when the bundle is loaded and has it; else the image keeps its own.
    void Refresh(Languages::Language any_lang);

private:
    [[nodiscard]] bool IsLocalizedBundle() const;
    bool m_Subscribed = false;
};

class UpdateAssetBundlesButton : public BundleBehaviour, public Engine::UI::IPointerClickHandler {
public:
    bool valid = false;

    void Init() override { valid = true; }
    // The first click refreshes all bundles; later clicks on the same button do nothing.
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Zelq::AssetBundles
