/*
 * Spreads one colour choice to everything that shows or uses it. A swatch calls the manager
 * through its Instance, and the manager updates the selector, the line config, the analytics hook
 * and the page's hub in turn. The other classes here work alone on their own objects.
 */
#include "colouring/palette/ColorManager.h"

#include <fmt/format.h>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/page/StuffExchange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

std::string ColorText(Engine::Color c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }

namespace Painting {
ColorManager* ColorManager::Instance() { return Chromix::Utils::InstanceSlot<ColorManager>().Get(); }

void ColorManager::Awake() {
    // A manager finding another one live destroys its whole game object and returns before
    // claiming the slot, so the first one stays the Instance.
    if (auto* live = Chromix::Utils::InstanceSlot<ColorManager>().Get(); live && live != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Chromix::Utils::ClaimInstance(this);
}

void ColorManager::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void ColorManager::SetColor(Engine::Color c) {
    m_CurrentColor = c;
    if (auto* selector = m_ColorSelector.Get()) selector->SetColor(c);
    // Set before the hub is called below, because the size slider takes its colour from the tool
    // colour.
    if (m_LineConfig) m_LineConfig->Color()->SetColor(c);
    if (auto* catcher = EventsCatcher::Instance()) catcher->ColorSet(ColorText(c));
    if (auto* hub = StuffExchange::Instance()) {
        hub->SetSliderColor();
        hub->SetParticlesColor(c);
    }
}

void ColorInPalette::SetColor() {
    if (auto* manager = ColorManager::Instance()) manager->SetColor(m_Color);
}

// Flips the flag and makes both objects follow it, so m_IsActive has to match what is on screen
// before the first call.
void ColorPalette::SwitchState() {
    m_IsActive = !m_IsActive;
    if (auto* blocker = m_Blocker.Get()) blocker->SetActive(m_IsActive);
    gameObject()->SetActive(m_IsActive);
}

// Sets the closed state whatever it was before, so closing twice does no harm.
void ColorPalette::Close() {
    m_IsActive = false;
    if (auto* blocker = m_Blocker.Get()) blocker->SetActive(false);
    gameObject()->SetActive(false);
}

void Pin::OnEnable() {
    auto* back = m_PinBack.Get();
    if (!back || m_Colors.empty()) return;
    // The size is passed as the upper bound, so the index is valid as long as Range leaves that
    // bound out.
    back->SetColor(m_Colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(m_Colors.size())))]);
}

void RandomRectTransformRotation::Awake() {
    auto* rt = m_Transform.Get();
    if (!rt) rt = gameObject()->rectTransform();
    if (!rt) return;
    // A draw of 0.4 with the default limit of 5 tilts the picture by 2 degrees; the sign picks the
    // side.
    const float r = Engine::Random::Range(-1.0f, 1.0f);
    rt->SetLocalEulerAngles({0, 0, r * m_MaxAgnelRotate});
}

}  // namespace Painting
