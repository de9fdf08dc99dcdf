/*
 * Update turns the pointer into a stroke: a press takes a line from the pool, moves add points,
 * and a release or reaching the interface calls Launch, which stacks the line for undo. An
 * inactive object means a free line, so undo and clear return lines just by switching them off.
 * The palette's event sets the colour that SelectNeonLine gives to the next line.
 */
#include "colouring/neon/NeonPainting.h"

#include "audio/game/AudioController.h"
#include "colouring/neon/NeonLine.h"
#include "colouring/neon/PaletteColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "shell/extensions/Extensions.h"
#include "shell/widgets/UniversalMovingPanel.h"

namespace NeonPaintingGame {

void NeonPainting::Awake() {
    m_Camera = Engine::Camera::main();
    // The copies are switched off at once, because SelectNeonLine looks for inactive ones.
    m_PoolNeonLines.InstantiateObjects(m_NeonLine.Get(), m_StartCountNeonLinesInPool,
                                       [](NeonLine* line) { line->gameObject()->SetActive(false); });
    m_PoolNeonLines.SetAutoCreation(true);
}

// The subscription lasts only while the component is enabled, so a disabled painting ignores the
// palette.
void NeonPainting::OnEnable() {
    m_PaletteSelection = PaletteColor::OnSelectColor().Subscribe(
        Engine::Delegate<PaletteColor*>::Bind(this, &NeonPainting::PaletteColor_OnSelectColor));
}

void NeonPainting::OnDisable() { m_PaletteSelection.Reset(); }

bool NeonPainting::PointerWorld(Engine::Vector2& out) const {
    const Engine::Camera* camera = m_Camera.Get();
    if (!camera) camera = Engine::Camera::main();
    // With no camera the point is left unset and false is returned; callers must not use it then.
    if (!camera) return false;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    out = {world.x, world.y};
    return true;
}

void NeonPainting::Update() {
    Engine::Vector2 point;
    if (!Utils::IsPointerOverUI()) {
        if (Engine::Input::GetMouseButtonDown(0)) {
            // Leaving before m_IsTouched is set means the moves and the release of this press are
            // ignored as well.
            if (!PointerWorld(point)) return;
            m_IsTouched = true;
            SelectNeonLine();
            // The first point goes in directly, since TouchMoved measures from an earlier point
            // and refuses an empty list.
            UpdateLine(point);
        } else if (Engine::Input::GetMouseButton(0) && m_IsTouched) {
            if (PointerWorld(point)) TouchMoved(point);
        } else if (Engine::Input::GetMouseButtonUp(0) && m_IsTouched) {
            Launch();
        }
    } else if (auto* line = m_CurrentLine.Get(); line && line->PositionCount() > 0) {
        Launch();  // the finger reached a button or the palette
    }
}

void NeonPainting::SelectNeonLine() {
    NeonLine* line = m_PoolNeonLines.GetObject(PlayIC::PoolObjecState::NotActive);
    m_CurrentLine = line;
    // Without a line the touch is still tracked, but nothing is drawn and Launch stacks nothing.
    if (!line) return;
    line->gameObject()->SetActive(true);
    line->SetColor(m_CurrentColor);
    line->SetOrder(m_CurrentOrder++);  // each new line over the older ones
}

void NeonPainting::UpdateLine(Engine::Vector2 point) {
    m_TouchPositions.push_back(point);
    if (auto* line = m_CurrentLine.Get()) line->AddPoint({point.x, point.y, 0});
}

void NeonPainting::TouchMoved(Engine::Vector2 point) {
    if (m_TouchPositions.empty()) return;
    // Measured from the last accepted point, not the last pointer position, so slow movement adds
    // up until it counts. With the limits 0.1 and 10, a distance of 0.05 waits, 3 adds a point and
    // 12 is dropped.
    const float d = Engine::Vector2::Distance(m_TouchPositions.back(), point);
    if (m_DistanceBetweenPoints < d && d < m_MaxDistanceBetweenPoints) UpdateLine(point);
}

void NeonPainting::Launch() {
    m_FingerID = -1;
    m_IsTouched = false;
    // A tap leaves a dot: a second point just beside the first.
    if (m_TouchPositions.size() == 1) UpdateLine(m_TouchPositions.front() + Engine::Vector2{0.01f, 0});
    // Must come after the tap test, which needs the count, and before the next press, whose first
    // distance would otherwise be measured from this line.
    m_TouchPositions.clear();
    if (m_CurrentLine) m_UsedNeonLines.push_back(m_CurrentLine);
    // Forgotten, not emptied (that would erase the drawn line): a touch resting on the interface
    // afterwards finds no line to end, so the finished line is stacked for undo only once.
    m_CurrentLine = nullptr;
}

void NeonPainting::Cancel() {
    while (!m_UsedNeonLines.empty()) {
        Engine::Ref<NeonLine> line = m_UsedNeonLines.back();
        m_UsedNeonLines.pop_back();
        if (!line) continue;  // gone with its object: the next one is the newest
        line->gameObject()->SetActive(false);
        --m_CurrentOrder;
        return;
    }
}

void NeonPainting::Clear() {
    // With the finished lines gone, numbering can start from the bottom again.
    m_CurrentOrder = 0;
    while (!m_UsedNeonLines.empty()) {
        if (auto* line = m_UsedNeonLines.back().Get()) line->gameObject()->SetActive(false);
        m_UsedNeonLines.pop_back();
    }
}

void NeonPainting::PaletteColor_OnSelectColor(PaletteColor* colour) {
    if (!colour) return;
    // Lines already drawn keep their colour; this one is read when the next line is selected.
    m_CurrentColor = colour->Color();
    if (!m_SoundsPlace.empty()) {
        // The index moves before the sound plays, so from 0 the first choice rings "bell 2", then
        // "bell 3", then wraps to "bell 1". The range test also catches a negative index or a list
        // that has become shorter.
        ++m_CurrentSoundIndex;
        if (m_CurrentSoundIndex >= static_cast<int>(m_SoundsPlace.size()) || m_CurrentSoundIndex < 0) m_CurrentSoundIndex = 0;
        Zelq::AudioController::PlaySound(m_SoundsPlace[static_cast<size_t>(m_CurrentSoundIndex)], Zelq::StreamGroup::FX);
    }
    if (auto* palette = m_ColorPalette.Get()) palette->Hide();
}

}  // namespace NeonPaintingGame
