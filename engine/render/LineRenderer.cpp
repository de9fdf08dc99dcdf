/*
 * Holds a line's positions and look, and keeps the list of enabled lines that drawing reads. Edits
 * of the positions go through methods that raise the version only when something really changed,
 * so setting the same values again does not mark the line changed. Enabling takes a new serial,
 * joins the list and asks for the draw hook; disabling leaves the list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {
std::vector<LineRenderer*>& Enabled() {
    static ClassWide<std::vector<LineRenderer*>> lines;
    return *lines;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, as a negative count would become a huge unsigned size.
    const auto n = static_cast<size_t>(std::max(0, count));
    if (n == m_Positions.size()) return;
    m_Positions.resize(n);
    Changed();
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_Positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    Vector3& p = m_Positions[static_cast<size_t>(index)];
    if (p == position) return;
    p = position;
    Changed();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // This form of std::equal compares the lengths as well, so a shorter or longer span counts as
    // a change.
    if (std::equal(positions.begin(), positions.end(), m_Positions.begin(), m_Positions.end())) return;
    m_Positions.assign(positions.begin(), positions.end());
    Changed();
}

void LineRenderer::AddPosition(Vector3 position) {
    m_Positions.push_back(position);
    Changed();
}

void LineRenderer::RemoveFirstPosition() {
    if (m_Positions.empty()) return;
    m_Positions.erase(m_Positions.begin());
    Changed();
}

void LineRenderer::RemoveLastPosition() {
    if (m_Positions.empty()) return;
    m_Positions.pop_back();
    Changed();
}

Raster::Material& LineRenderer::material() {
    // Once the copy exists drawMaterial prefers it, so assigning another `sharedMaterial` later no
    // longer alters this line.
    if (!m_OwnMaterial)
        m_OwnMaterial =
            sharedMaterial ? std::make_shared<Raster::Material>(*sharedMaterial) : std::make_shared<Raster::Material>();
    return *m_OwnMaterial;
}

const Raster::Material* LineRenderer::drawMaterial() const {
    if (m_OwnMaterial) return m_OwnMaterial.get();
    return sharedMaterial.get();
}

void LineRenderer::OnEnable() {
    // Taken at every enable, so a line switched off and on again moves behind the others, as it
    // does in the list.
    m_Serial = Render::NextEnableSerial();
    Enabled().push_back(this);
    Render::EnsureDrawHook();
}

void LineRenderer::OnDisable() { std::erase(Enabled(), this); }

namespace Render {
std::span<LineRenderer* const> EnabledLineRenderers() { return Enabled(); }
}  // namespace Render

}  // namespace Engine
