/*
 * Picks a sprite pair and a tint at random on each enable; an empty list leaves what it would have
 * set unchanged.
 */
#include "music/instruments/BeeNote.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"

namespace MusicalInstruments {

void BeeNote::OnEnable() {
    if (!m_SpritesData.empty()) {
        // One pick serves both renderers, so the flare and the coloured part belong together.
        const Sprites& pick = Zelq::Utils::GetRandomElement(m_SpritesData);
        if (auto* flare = m_SpriteRenderersData.Flare.Get()) flare->SetSprite(pick.Flare);
        if (auto* part = m_SpriteRenderersData.ColorPart.Get()) part->SetSprite(pick.ColorPart);
    }
    if (!m_Colors.empty())
        if (auto* part = m_SpriteRenderersData.ColorPart.Get()) part->color = Zelq::Utils::GetRandomElement(m_Colors);
}

}  // namespace MusicalInstruments
