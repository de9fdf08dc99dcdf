#pragma once
// The neon painting's controller: each press of the finger (or the mouse) outside the interface
// makes one glowing line from a pool, growing while the finger moves and ending when it lifts or
// reaches a button or the palette. Finished lines stack up for undo; clear takes them all. A colour
// from the palette colours the next lines, rings a bell and slides the palette away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/pool/Pool.h"

namespace Engine {
class Camera;
}
class UniversalMovingPanel;

namespace NeonPaintingGame {

class NeonLine;
class PaletteColor;

class NeonPainting : public Engine::Component {
public:
    float m_DistanceBetweenPoints = 0.1f;   // world units; a move must be longer to add a point
    float m_MaxDistanceBetweenPoints = 10;  // world units; and shorter than this (a jump adds none)
    Engine::Ref<NeonLine> m_NeonLine;       // the line template the pool copies
    int m_StartCountNeonLinesInPool = 100;
    PlayIC::Pool<NeonLine> m_PoolNeonLines;

    Engine::Ref<NeonLine> m_CurrentLine;  // the line being drawn; none between lines
    Engine::Color m_CurrentColor = Engine::Color::white();
    Engine::Ref<UniversalMovingPanel> m_ColorPalette;
    Engine::Ref<Engine::Camera> m_Camera;  // the main camera, taken when created

    bool m_IsTouched = false;  // a line is being drawn
    int m_FingerID = -1;
    std::vector<Engine::Vector2> m_TouchPositions;       // the current line's points
    std::vector<Engine::Ref<NeonLine>> m_UsedNeonLines;  // finished lines, newest last
    int m_CurrentOrder = 0;                              // sorting order of the next line
    std::vector<std::string> m_SoundsPlace{"bell 1", "bell 2", "bell 3"};
    int m_CurrentSoundIndex = 0;

    // The undo button: the newest finished line goes back to the pool.
    void Cancel();
    // The clear button: every finished line goes back.
    void Clear();
    void SetColor(Engine::Color colour) { m_CurrentColor = colour; }

    // The steps of drawing, in the order a press makes them.
    void SelectNeonLine();
    void UpdateLine(Engine::Vector2 point);
    void TouchMoved(Engine::Vector2 point);
    void Launch();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PaletteColor_OnSelectColor(PaletteColor* colour);
    [[nodiscard]] bool PointerWorld(Engine::Vector2& out) const;
    Engine::Subscription m_PaletteSelection;
};

}  // namespace NeonPaintingGame
