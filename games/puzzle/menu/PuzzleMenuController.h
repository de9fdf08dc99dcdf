#pragma once
// The jigsaw menu: a carousel of pictures the child swipes through (the picture in front upright,
// its neighbours tilted up to MAX_TILT degrees, one step of selection per scroll event, a 1 s
// glide to the selected picture when the finger is up), then a panel of three grid sizes. The
// chosen picture, its voice and the size go to the jigsaw through PuzzlePlayManager; the picture
// in front is remembered under KEY.
//
// Picture n stands in front at the normalized scroll position n / count; past the last picture
// the carousel goes back to the selected one.
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/utils/EnumNames.h"

namespace Engine {
class RectTransform;
namespace UI {
class Canvas;
class ScrollRect;
}  // namespace UI
}  // namespace Engine
namespace PuzzleGame {
class PuzzleMenuItem;
}
class PuzzleSelectSizeMenu;

class PuzzleMenuController : public Engine::Component {
public:
    enum class PuzzleSize { _2x2 = 0, _3x3 = 1, _4x4 = 2 };
    friend constexpr auto EnumNames(PuzzleSize) {
        return Zelq::EnumTable<PuzzleSize, 3>{
            {{"_2x2", PuzzleSize::_2x2}, {"_3x3", PuzzleSize::_3x3}, {"_4x4", PuzzleSize::_4x4}}};
    }

    static constexpr const char* KEY = "PazzleMenuPictureIndex";
    static constexpr float MAX_TILT = 25.0f;  // degrees about the vertical axis
    static constexpr float SNAP_TIME = 1.0f;  // seconds of the glide to the selected picture
    static constexpr const char* MENU_VOICE = "vn_qiv-34";
    static constexpr const char* SIZE_VOICE = "vn_qiv-35";

    // ---- Scene data ----
    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;
    std::vector<Engine::Ref<PuzzleGame::PuzzleMenuItem>> m_PuzzleMenuItemsPrefabs;  // item templates, kept inactive
    Engine::Ref<Engine::RectTransform> m_PicturesHolder;                            // the scroll view's content
    Engine::Ref<PuzzleSelectSizeMenu> m_PuzzleSelectSizeMenu;
    Engine::Ref<Engine::UI::Canvas> m_ImagesCanvas;
    Engine::Ref<Engine::UI::Canvas> m_SizeCanvas;

    // ---- State ----
    PuzzleSize m_puzzleSize = PuzzleSize::_2x2;
    Engine::Vector2Int PuzzlesSize{2, 2};
    std::vector<Engine::Ref<PuzzleGame::PuzzleMenuItem>> m_Pictures;  // spawned, in template order
    int m_SelectedPicture = 0;
    float m_Step = 0;
    Engine::Tween m_ResetScrollPositionByIndexTween;
    Zelq::Audio::PlayingSound m_Voice;

    // Hands template `index`'s picture and voice to the jigsaw.
    void ChangePuzzleTexture(int index);
    // The size buttons' choice: hands the size over and starts the jigsaw.
    void ChangePuzzleSize(PuzzleSize size);
    // Remembers the picture in front and opens the jigsaw.
    void StartPuzzle();
    // The carousel's step for one scroll event.
    void DebugScrollRect(Engine::Vector2 position, bool pointerDown);
    // Glides to the selected picture.
    void ResetScrollPositionByIndex();
    // Tilts the picture in front by how far the scroll is from it and moves the selection by at
    // most one picture.
    void ChangePicturesScale(float x);
    void KillTween();
    void DisableFit();
    void ResetSelectedPictureScale();
    void PuzzleMenuItem_OnAnyClick(PuzzleGame::PuzzleMenuItem* item);

    // Columns and rows of a size: its name without "_", split at "x".
    [[nodiscard]] static Engine::Vector2Int ParseSize(PuzzleSize size);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine Spawn(PuzzleMenuController* self);
    [[nodiscard]] int ItemCount() const { return static_cast<int>(m_Pictures.size()); }
    bool m_Guarding = false;
    std::vector<Engine::Subscription> m_Subscriptions;
};
