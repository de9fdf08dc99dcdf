#include "content/scenes/instruments/InstrumentTabs.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Kit.h"
#include "content/scenes/instruments/InstrumentStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoader.h"
#include "music/tabs/InstrumentsSceneSwitch.h"

namespace Content::Instruments {
namespace {
using Engine::Vector2;
using MusicalInstruments::InstrumentsSceneSwitch::InstrumentButton;

constexpr float TAB = 100;      // canvas units across a tab
constexpr float CURRENT = 130;  // across the current scene's tab
constexpr float STEP = 150;     // centre to centre
constexpr float ROW_X = -110;   // the row's centre, left of the screen's (clear of the listen button)
constexpr float ROW_Y = -133;   // from the top edge, in line with the corner buttons

struct Tab {
    Zelq::Scenes scene;
    const char* picture;  // a picture of a thing, or empty for the xylophone drawn here
    Engine::Color colour;
};
constexpr Tab TABS[] = {
    {Zelq::Scenes::Piano, "piano", Palette::Sky},
    {Zelq::Scenes::Xylophone, "", Palette::Yellow},
    {Zelq::Scenes::PianoPlayMelody, "tulip", Palette::Lime},
    {Zelq::Scenes::Drums, "drum", Palette::Orange},
    {Zelq::Scenes::Flute, "flute", Palette::Mint},
    {Zelq::Scenes::FrenchHorn, "trumpet", Palette::Lavender},
    {Zelq::Scenes::Guitar, "guitar", Palette::Pink},
};

// Little xylophone bars, shortest on the right, for the one instrument without a picture.
std::shared_ptr<Engine::Sprite> XylophoneIcon(float side) {
    const float s = Kit::PixelScale();
    const int px = std::max(8, static_cast<int>(std::lround(side * s)));
    Engine::Image img(px, px);
    const float n = static_cast<float>(px);
    const Engine::Color colours[] = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green, Palette::Blue};
    for (int i = 0; i < 5; ++i) {
        const float cx = n * (0.18f + 0.16f * static_cast<float>(i)), hh = n * (0.36f - 0.045f * static_cast<float>(i));
        Draw::PaintShaded(img, colours[i],
                          [=](float x, float y) { return Draw::RoundedBox(x, y, cx, n * 0.5f, n * 0.06f, hh, n * 0.04f); },
                          {.outline = 3 * s, .highlight = 0.3f});
    }
    return Draw::ToSprite(std::move(img));
}

// A soft golden ring behind the current tab.
std::shared_ptr<Engine::Sprite> RingIcon(float side) {
    const float s = Kit::PixelScale();
    const int px = std::max(8, static_cast<int>(std::lround(side * s)));
    Engine::Image img(px, px);
    const float c = static_cast<float>(px) / 2;
    Draw::PaintOutlined(
        img, Palette::Yellow,
        [=](float x, float y) {
            return Draw::Ring(Draw::Circle(x, y, {c, c}, c * 0.86f), c * 0.1f);
        },
        3 * s);
    return Draw::ToSprite(std::move(img));
}

}  // namespace

void AddInstrumentTabs(Engine::RectTransform* canvas, std::string_view scene) {
    auto* row = Engine::GameObject::CreateUI("Instrument Tabs", canvas);
    row->SetActive(false);
    auto* bar = row->rectTransform();
    bar->SetSizeDelta({STEP * static_cast<float>(std::size(TABS)), CURRENT});
    Kit::Pin(bar, {0.5f, 1});
    bar->SetAnchoredPosition({ROW_X, ROW_Y});
    auto* tabs = bar->gameObject()->AddComponent<MusicalInstruments::InstrumentsSceneSwitch::InstrumentsSceneSwitch>();

    const float first = -STEP * (static_cast<float>(std::size(TABS)) - 1) / 2;
    for (size_t i = 0; i < std::size(TABS); ++i) {
        const Tab& tab = TABS[i];
        const std::string name(Zelq::SceneName(tab.scene));
        const Vector2 at{first + STEP * static_cast<float>(i), 0};
        if (name == scene) Kit::AddPicture(bar, "Current", at, {CURRENT + 40, CURRENT + 40}, RingIcon(CURRENT + 40));
        // Made at the larger size, so the current tab stays crisp; every tab is then sized by its state.
        auto picture = *tab.picture ? Kit::Picture(tab.picture, CURRENT * 0.62f) : XylophoneIcon(CURRENT * 0.62f);
        auto* button = Kit::AddButton(bar, "Tab " + name, at, {CURRENT, CURRENT},
                                      {.colour = tab.colour, .form = Kit::Form::Round, .picture = picture});
        auto* rect = button->gameObject()->rectTransform();
        if (auto* icon = button->transform()->Find("Icon")) GrowWithParent(icon->gameObject()->rectTransform(), 0.19f);
        rect->SetSizeDelta({TAB, TAB});
        auto* item = button->gameObject()->AddComponent<InstrumentButton>();
        item->m_Scene = tab.scene;
        item->m_Button = button;
        item->m_ScalableRectTransforms = {rect};
        item->m_SelectedSize = {CURRENT, CURRENT};
        item->m_DefaultSize = {TAB, TAB};
        tabs->m_Elements.InstrumentButtons.emplace_back(item);
        button->onClick.AddListener([target = tab.scene, name] {
            if (!Engine::SceneManager::Exists(name)) return;  // that instrument is not in this build yet
            Zelq::SceneLoader::SwitchToScene(target);
        });
    }
    bar->gameObject()->SetActive(true);
}

}  // namespace Content::Instruments
