// The stand-in's drawing: a canvas above everything in the persistent scene, holding one panel
// for the full-screen ad and one per banner view. Each panel is a plain colour reading "Ad" and a
// button whose tap is a tap on the ad. The canvas has no scaler: its units are screen pixels.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/services/ads/StandInCore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine::Ads::Core::Overlay {
namespace {

// Above the program's own service canvas (32766), as the service's views lie above the game.
constexpr int SORTING_ORDER = 32767;
constexpr Color BANNER_COLOUR{0.86f, 0.87f, 0.89f, 1.0f};
constexpr Color BANNER_TEXT{0.32f, 0.34f, 0.38f, 1.0f};
constexpr Color FULLSCREEN_COLOUR{0.16f, 0.18f, 0.22f, 1.0f};
constexpr Color FULLSCREEN_TEXT{0.92f, 0.93f, 0.95f, 1.0f};

struct Banner {
    Ref<GameObject> panel;
    Ref<UI::Text> label;
};

struct State {
    Ref<GameObject> root;
    Ref<GameObject> fullscreen;
    Ref<UI::Text> fullscreenLabel;
    std::map<int, Banner> banners;
    int nextId = 1;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

UI::Text* AddLabel(GameObject* parent, Color colour) {
    auto* go = GameObject::CreateUI("Label", parent->transform());
    go->rectTransform()->Stretch();
    auto* text = go->AddComponent<UI::Text>();
    text->SetText("Ad");
    text->alignment = UI::TextAnchor::MiddleCenter;
    text->SetColor(colour);
    text->raycastTarget = false;
    return text;
}

GameObject* AddPanel(const std::string& name, Color colour, std::function<void()> onTap) {
    auto* go = GameObject::CreateUI(name, S().root.Get()->transform());
    auto* image = go->AddComponent<UI::Image>();
    image->SetColor(colour);
    auto* button = go->AddComponent<UI::Button>();
    button->transition = UI::Selectable::Transition::None;
    button->onClick.AddListener(std::move(onTap));
    go->SetActive(false);
    return go;
}

GameObject* Root() {
    auto& s = S();
    if (auto* root = s.root.Get()) return root;
    auto* root = GameObject::CreateUI("AdsMediationOverlay");
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetRenderMode(UI::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SORTING_ORDER);
    root->AddComponent<UI::GraphicRaycaster>();
    s.root = root;
    return root;
}

}  // namespace

void ShowFullscreen(AdType) {
    auto& s = S();
    Root();
    if (!s.fullscreen) {
        auto* panel = AddPanel("FullscreenAd", FULLSCREEN_COLOUR, [] { StandIn::TapFullscreenAd(); });
        panel->rectTransform()->Stretch();
        s.fullscreen = panel;
        s.fullscreenLabel = AddLabel(panel, FULLSCREEN_TEXT);
    }
    if (auto* label = s.fullscreenLabel.Get()) label->fontSize = std::max(24, Screen::height() / 12);
    s.fullscreen.Get()->SetActive(true);
}

void HideFullscreen() {
    if (auto* panel = S().fullscreen.Get()) panel->SetActive(false);
}

bool FullscreenShown() {
    auto* panel = S().fullscreen.Get();
    return panel && panel->activeSelf();
}

int MakeBanner(BannerView* view) {
    auto& s = S();
    Root();
    const int id = s.nextId++;
    auto* panel = AddPanel("Banner", BANNER_COLOUR, [view] { StandIn::TapBanner(view); });
    auto* rt = panel->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    s.banners[id] = {panel, AddLabel(panel, BANNER_TEXT)};
    return id;
}

void PlaceBanner(int id, Rect pixels, bool shown) {
    auto it = S().banners.find(id);
    if (it == S().banners.end()) return;
    auto* panel = it->second.panel.Get();
    if (!panel) return;
    auto* rt = panel->rectTransform();
    rt->SetAnchoredPosition({pixels.x, pixels.y});
    rt->SetSizeDelta({pixels.width, pixels.height});
    // Small type: about a third of the banner's height.
    if (auto* label = it->second.label.Get()) label->fontSize = std::max(10, static_cast<int>(pixels.height * 0.34f));
    if (panel->activeSelf() != shown) panel->SetActive(shown);
}

void DestroyBanner(int id) {
    auto it = S().banners.find(id);
    if (it == S().banners.end()) return;
    if (auto* panel = it->second.panel.Get()) Destroy(panel);
    S().banners.erase(it);
}

}  // namespace Engine::Ads::Core::Overlay
