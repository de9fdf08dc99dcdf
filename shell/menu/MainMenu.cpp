/*
 * Orders the game entries by rate, hands them to the menu buttons by position, and plays a
 * one-time slide of the button strip. Sorting has to come before the hand-over, since buttons
 * receive a copy of the order at that moment; surplus buttons or entries are left alone.
 */
#include "shell/menu/MainMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/menu/RemoteConfigFunGamesMenu.h"

namespace MainMenu {

void FunGameButton::SetScene(const FunGameButtonContent& content) {
    if (m_Logo) m_Logo->SetSprite(content.Logo());
    safeTarget = content.Scene();
}

void FunGameButton::OnClick() {
    Engine::UI::PointerEventData none;
    GoToSceneButton::Click(none);
}

void MainMenu::Awake() {
    Sort();
    for (size_t i = 0; i < m_FunGameButtoms.size() && i < m_FunGameButtonContents.size(); ++i)
        if (auto* button = m_FunGameButtoms[i].Get()) button->SetScene(m_FunGameButtonContents[i]);
}

void MainMenu::Sort() {
    for (auto& [scene, rate] : RemoteConfigFunGamesMenu::ScenesRate()) {
        std::string name(Zelq::SceneName(scene));
        auto it = std::find_if(m_FunGameButtonContents.begin(), m_FunGameButtonContents.end(),
                               [&](auto& c) { return c.Scene() == name; });
        // Scenes without an entry are skipped, and entries without a configured rate keep their
        // own.
        if (it != m_FunGameButtonContents.end()) it->SetRate(rate);
    }
    // Lowest rate first; the stable sort leaves equal rates in their existing order.
    std::stable_sort(m_FunGameButtonContents.begin(), m_FunGameButtonContents.end(),
                     [](auto& a, auto& b) { return a.Rate() < b.Rate(); });
}

void MainMenu::ShowAllButtons() {
    if (Engine::PlayerPrefs::HasKey(FIRST_TIME_IN_FUN_GAMES_MENU)) return;
    Engine::PlayerPrefs::SetInt(FIRST_TIME_IN_FUN_GAMES_MENU, 1);
    auto* content = m_Content.Get();
    if (!content) return;
    // The resting position must be read before the strip is shifted, as it is the tween's target.
    // A strip 2000 wide starts at x = -1000, waits 0.5 s and glides back in 2 s.
    Engine::Vector2 end = content->anchoredPosition();
    content->SetAnchoredPosition({-0.5f * content->rect().width, end.y});
    auto seq = Engine::Sequence::Create();
    seq.AppendInterval(0.5f);
    seq.Append(Engine::Tween::AnchorMove(content, {.to = end, .duration = 2.0f, .ease = Engine::Ease::InOutQuad}));
}

}  // namespace MainMenu
