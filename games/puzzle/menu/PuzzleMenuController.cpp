/*
 * Runs the picture menu up to the scene switch. Start hands over the first template as the default
 * picture and spawns the copies that fill the carousel; scroll moves then tilt the selected copy,
 * pass the selection to a neighbour and glide back to rest on it. A click on a picture replaces
 * the default and shows the size choice, and a chosen size completes the hand-over and loads the
 * puzzle scene. m_SelectedPicture links the carousel, the glide's target and the saved preference.
 */
#include "games/puzzle/menu/PuzzleMenuController.h"

#include <charconv>

#include <fmt/format.h>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/SceneLoader.h"
#include "games/puzzle/PuzzlePlayManager.h"
#include "games/puzzle/menu/PicturesScroll.h"
#include "games/puzzle/menu/PuzzleMenuItem.h"
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"
#include "games/puzzle/menu/PuzzleSelectSizeMenu.h"

using PuzzleGame::PuzzleMenuItem;

// ---- Start ---------------------------------------------------------------------------------------

void PuzzleMenuController::Start() {
    const size_t templates = m_PuzzleMenuItemsPrefabs.size();
    // The scroll distance between neighbouring pictures: four templates give 0.25. The test avoids
    // a division by zero when there are none.
    m_Step = templates ? 1.0f / static_cast<float>(templates) : 0.0f;
    ChangePuzzleTexture(0);
    Engine::StartRoutine(this, Spawn(this));
    m_Voice = Zelq::AudioController::PlayVoice(MENU_VOICE, 1.0f, false);
}

void PuzzleMenuController::OnEnable() {
    // All three events are class-wide and do not belong to this menu, so OnDisable has to drop the
    // subscriptions; otherwise a disabled menu would still react.
    m_Subscriptions.push_back(PicturesScroll::OnSelect().Subscribe(Engine::Action::Bind(this, &PuzzleMenuController::KillTween)));
    m_Subscriptions.push_back(PuzzleSelectSizeBtn::OnSelected().Subscribe(
        Engine::Delegate<PuzzleSize>::Bind(this, &PuzzleMenuController::ChangePuzzleSize)));
    m_Subscriptions.push_back(PuzzleMenuItem::OnAnyClick().Subscribe(
        Engine::Delegate<PuzzleMenuItem*>::Bind(this, &PuzzleMenuController::PuzzleMenuItem_OnAnyClick)));
}

void PuzzleMenuController::OnDisable() {
    m_Subscriptions.clear();
    if (m_Voice.IsPlaying()) m_Voice.Stop();
}

Engine::Routine PuzzleMenuController::Spawn(PuzzleMenuController* self) {
    for (auto& prefab : self->m_PuzzleMenuItemsPrefabs) {
        if (!prefab) continue;
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), self->m_PicturesHolder.Get());
        if (!copy) continue;
        copy->SetActive(true);
        if (auto* item = copy->GetComponent<PuzzleMenuItem>()) self->m_Pictures.emplace_back(item);
    }
    self->ResetSelectedPictureScale();
    co_await Engine::EndOfFrame();  // the layout group places the items
    // Drawing lays the items out; without a window nothing has drawn, so lay them out here.
    if (auto* holder = self->m_PicturesHolder.Get()) Engine::UI::LayoutRebuilder::Rebuild(holder);
    // Comes only after the layout has placed the items: DisableFit reverses their sibling order,
    // and a layout group still switched on would reverse their places as well.
    self->DisableFit();
    if (Engine::PlayerPrefs::HasKey(KEY)) {
        // The saved index may come from a longer list: 5 with four items becomes 3. The inner max
        // keeps the upper bound at 0 when there are no items.
        self->m_SelectedPicture = std::clamp(Engine::PlayerPrefs::GetInt(KEY, 0), 0, std::max(0, self->ItemCount() - 1));
        self->ResetScrollPositionByIndex();
    }
}

void PuzzleMenuController::ResetSelectedPictureScale() {
    for (size_t i = 0; i < m_Pictures.size(); ++i)
        if (auto* item = m_Pictures[i].Get()) {
            item->transform()->SetLocalEulerAngles({0, static_cast<int>(i) == m_SelectedPicture ? 0.0f : MAX_TILT, 0});
            item->transform()->SetLocalScale({1, 1, 1});
        }
}

void PuzzleMenuController::DisableFit() {
    if (auto* holder = m_PicturesHolder.Get()) {
        if (auto* fitter = holder->gameObject()->GetComponent<Engine::UI::ContentSizeFitter>()) fitter->SetEnabled(false);
        if (auto* group = holder->gameObject()->GetComponent<Engine::UI::HorizontalLayoutGroup>()) group->SetEnabled(false);
    }
    // The first picture is drawn last, in front of the ones after it.
    const int count = ItemCount();
    // Three items get the sibling indices 2, 1 and 0. ChangePicturesScale later lifts the selected
    // one to the front.
    for (int i = 0; i < count; ++i)
        if (auto* item = m_Pictures[static_cast<size_t>(i)].Get()) item->transform()->SetSiblingIndex(count - 1 - i);
}

// ---- The carousel --------------------------------------------------------------------------------

void PuzzleMenuController::DebugScrollRect(Engine::Vector2 position, bool pointerDown) {
    const int count = static_cast<int>(m_PuzzleMenuItemsPrefabs.size());
    if (count == 0 || ItemCount() == 0 || m_Guarding) return;
    // Past the last picture the carousel goes back to the one selected.
    if (position.x > static_cast<float>(count - 1) / static_cast<float>(count)) {
        if (auto* scroll = m_ScrollRect.Get()) {
            m_Guarding = true;
            scroll->StopMovement();
            scroll->SetHorizontalNormalizedPosition(static_cast<float>(m_SelectedPicture) / static_cast<float>(count));
            m_Guarding = false;
        }
        return;
    }
    // With the finger up the first move starts the glide. The glide's own moves come through here
    // too and must not start it again, or it would begin anew at each step; they still update the
    // tilt below.
    if (!pointerDown && !(m_ResetScrollPositionByIndexTween.IsActive() && m_ResetScrollPositionByIndexTween.IsPlaying()))
        ResetScrollPositionByIndex();
    ChangePicturesScale(position.x);
}

void PuzzleMenuController::ResetScrollPositionByIndex() {
    auto* scroll = m_ScrollRect.Get();
    if (!scroll || ItemCount() == 0) return;
    // The scroll rect's own momentum and an earlier glide would both work against the new one, so
    // they end first. Index 2 of five items glides to 0.4.
    scroll->StopMovement();
    KillTween();
    const float target = static_cast<float>(m_SelectedPicture) / static_cast<float>(ItemCount());
    Engine::Ref<Engine::UI::ScrollRect> ref = scroll;
    m_ResetScrollPositionByIndexTween =
        Engine::Tween::To<float>([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                                 [ref](float v) {
                                     if (ref) ref->SetHorizontalNormalizedPosition(v);
                                 },
                                 target, SNAP_TIME, scroll)
            .SetEase(Engine::Ease::InOutSine);
}

void PuzzleMenuController::ChangePicturesScale(float x) {
    const int count = ItemCount();
    if (count == 0) return;
    m_SelectedPicture = std::clamp(m_SelectedPicture, 0, count - 1);
    // The selected picture faces front within a quarter step of its rest point a and tilts beyond
    // that. With step 0.25 and picture 1, a is 0.25 and b is 0.0625: x = 0.35 gives (0.3125 -
    // 0.35) / 0.25 x 100 = -15 degrees, and x = 0.15 gives +15, each before the limit of MAX_TILT
    // applies.
    const float step = m_Step, a = step * static_cast<float>(m_SelectedPicture), b = step / 4;
    float angle = 0;
    if (x > a + b) angle = std::clamp((a + b - x) / step * 100.0f, -MAX_TILT, 0.0f);
    else if (x < a - b) angle = std::clamp((a - x - b) / step * 100.0f, 0.0f, MAX_TILT);
    if (auto* selected = m_Pictures[static_cast<size_t>(m_SelectedPicture)].Get())
        selected->transform()->SetLocalEulerAngles({0, angle, 0});

    const int n = m_SelectedPicture;
    // The selection changes halfway between two rest points, by one picture per call: with step
    // 0.25, picture 1 gives way to 2 above 0.375 and to 0 below 0.125. The tilt was set before
    // this, so a newly selected picture gets its own at the next call.
    if (n != count - 1 && x > step * static_cast<float>(n + 1) - step / 2) m_SelectedPicture = n + 1;
    else if (n > 0 && x < step * static_cast<float>(n - 1) + step / 2) m_SelectedPicture = n - 1;
    if (auto* selected = m_Pictures[static_cast<size_t>(m_SelectedPicture)].Get())
        selected->transform()->SetSiblingIndex(count - 1);
}

void PuzzleMenuController::KillTween() {
    if (m_ResetScrollPositionByIndexTween.IsActive()) m_ResetScrollPositionByIndexTween.Kill();
}

// ---- Choosing ------------------------------------------------------------------------------------

void PuzzleMenuController::ChangePuzzleTexture(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_PuzzleMenuItemsPrefabs.size()) return;
    auto* item = m_PuzzleMenuItemsPrefabs[static_cast<size_t>(index)].Get();
    if (!item) return;
    // Reads the template, not a spawned copy, so it works before Spawn has run. An item without a
    // sprite hands over no picture, and the puzzle scene then cuts its own.
    auto sprite = item->Sprite();
    PuzzlePlayManager::ImageForPuzzles() = sprite ? sprite->texture() : nullptr;
    PuzzlePlayManager::Voice() = item->Voice();
}

void PuzzleMenuController::PuzzleMenuItem_OnAnyClick(PuzzleMenuItem* item) {
    if (!item) return;
    auto sprite = item->Sprite();
    PuzzlePlayManager::ImageForPuzzles() = sprite ? sprite->texture() : nullptr;
    PuzzlePlayManager::Voice() = item->Voice();
    if (auto* canvas = m_ImagesCanvas.Get()) canvas->SetEnabled(false);
    if (auto* canvas = m_SizeCanvas.Get()) canvas->SetEnabled(true);
    if (auto* sizes = m_PuzzleSelectSizeMenu.Get()) sizes->Init(sprite);
    // m_Voice holds one sound at a time; the menu's voice has to stop before its handle is
    // replaced, or the two would overlap and OnDisable could no longer stop the first.
    if (m_Voice.IsPlaying()) m_Voice.Stop();
    m_Voice = Zelq::AudioController::PlayVoice(SIZE_VOICE, 1.0f, false);
}

// Reads the grid from the enum value's name: underscores are dropped, then the number before the x
// is the columns and the one after it the rows, so _3x4 would give (3, 4). A name without an x, or
// with a missing, zero or negative number, gives 2 x 2.
Engine::Vector2Int PuzzleMenuController::ParseSize(PuzzleSize size) {
    std::string name = Zelq::EnumToString(size);
    std::erase(name, '_');
    const auto x = name.find('x');
    Engine::Vector2Int out{2, 2};
    if (x == std::string::npos) return out;
    int cols = 0, rows = 0;
    const auto a = std::from_chars(name.data(), name.data() + x, cols);
    const auto b = std::from_chars(name.data() + x + 1, name.data() + name.size(), rows);
    if (a.ec != std::errc{} || b.ec != std::errc{} || cols <= 0 || rows <= 0) return out;
    return {cols, rows};
}

void PuzzleMenuController::ChangePuzzleSize(PuzzleSize size) {
    m_puzzleSize = size;
    PuzzlesSize = ParseSize(size);
    // The size has to be in the hand-over before StartPuzzle switches the scene, since the puzzle
    // reads it there.
    PuzzlePlayManager::Size() = PuzzlesSize;
    StartPuzzle();
}

void PuzzleMenuController::StartPuzzle() {
    // Spawn reads this value at the next visit to bring the carousel back to the same picture. It
    // is the carousel's selection; a click on a picture does not change it.
    Engine::PlayerPrefs::SetInt(KEY, m_SelectedPicture);
    Engine::PlayerPrefs::Save();
    Zelq::Utility::ZelqDebugExtensions::Log(Zelq::Utility::ZelqDebug::Game,
                                            fmt::format("Puzzle menu: picture {}", m_SelectedPicture));
    Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::Puzzle);
}
