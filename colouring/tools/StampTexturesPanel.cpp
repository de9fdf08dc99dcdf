/*
 * Wires each stamp button to a material by its position among the content's children, and shows or
 * hides the panel through its scale. A tap swaps the material inside the brush, moves the marker
 * and passes the button's picture to the hub. The closing flag is shared by the tap handlers and
 * the tween: it is set when the shrinking starts and cleared when it completes or when the panel
 * is reopened or forced shut.
 */
#include "colouring/tools/StampTexturesPanel.h"

#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/page/StuffExchange.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void StampTexturesPanel::Start() {
    if (m_IsInit) return;
    m_IsInit = true;
    ListenToStamps();
}

void StampTexturesPanel::ListenToStamps() {
    // Dropping the old subscriptions first lets this run again after the buttons are made, without
    // one tap firing twice.
    m_Clicks.clear();
    auto* content = m_Content.Get();
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* child = content->GetChild(i)->gameObject();
        auto* button = child->GetComponent<Engine::UI::Button>();
        // A child without a button still uses up its index, so child 2 takes material 2 even when
        // child 1 is only decoration.
        if (!button) continue;
        Engine::Ref<Engine::GameObject> childRef = child;
        m_Clicks.push_back(button->onClick.Subscribe([this, i, childRef] {
            // While it shrinks away a tap changes neither the stamp nor the icon, so both agree.
            if (m_IsClosing) return;
            if (i < static_cast<int>(m_StampMaterials.size())) ChangeStampMaterial(m_StampMaterials[static_cast<size_t>(i)], i);
            auto* go = childRef.Get();
            auto* image = go ? go->GetComponent<Engine::UI::Image>() : nullptr;
            if (auto* hub = StuffExchange::Instance(); hub && image) hub->SetStampIcon(image->sprite(), IconsChangeColor);
        }));
    }
}

void StampTexturesPanel::OnDestroy() {
    m_Close.Kill();
    m_Clicks.clear();
}

// The scale is the open state: 1 when open, 0 when shut. A shrinking panel already counts as not
// open.
bool StampTexturesPanel::IsOpen() const { return !m_IsClosing && transform()->localScale().x > 0; }

void StampTexturesPanel::ChangeStampMaterial(const Engine::Raster::MaterialPtr& material, int index) {
    if (m_IsClosing) return;
    if (m_LineConfig && m_LineConfig->Brush)
        for (auto& filter : m_LineConfig->Brush->Filters)
            if (auto* render = dynamic_cast<Chromix::Tools::Filters::MaterialFilter::RenderSwatch*>(filter.get())) {
                render->RegionMaterial = material;
                // A page without a region map draws with the normal material: it gets the stamp too.
                render->NormalMaterial = material;
                // Only the first swatch renderer is changed; later ones in the same brush keep
                // their materials.
                break;
            }
    auto* selected = m_Selected.Get();
    auto* content = m_Content.Get();
    // The brush has its material by now, so a bad index or an unset marker costs only the marker's
    // move.
    if (!selected || !content || index < 0 || index >= content->childCount()) return;
    if (auto* stamp = content->GetChild(index)) selected->SetPosition(stamp->position());
    selected->gameObject()->SetActive(true);
}

void StampTexturesPanel::OpenStampPanel() {
    if (Fill) {
        // Moved out and cleared before the call, so the filling cannot run twice even if it leads
        // back here.
        const auto fill = std::move(Fill);
        Fill = nullptr;
        fill();
        ListenToStamps();
    }
    for (const auto& ref : m_OtherPanels)
        if (auto* other = ref.Get(); other && other != this) other->ForceClose();
    // A shrink still running would go on pulling the scale towards 0 and switch the blocker off
    // under the reopened panel.
    m_Close.Kill();
    m_IsClosing = false;
    transform()->SetLocalScale({1, 1, 1});
    if (auto* blocker = Blocker.Get()) blocker->SetActive(true);
    if (auto* selected = m_Selected.Get()) selected->gameObject()->SetActive(false);
}

void StampTexturesPanel::ForceClose() {
    m_Close.Kill();
    m_IsClosing = false;
    transform()->SetLocalScale({0, 0, 0});
}

void StampTexturesPanel::CloseStampPanel() {
    m_IsClosing = true;
    Engine::Ref<StampTexturesPanel> self = this;
    m_Close = Engine::Tween::Scale(transform(), {.to = {0, 0, 0}, .duration = CLOSE_SECONDS}).OnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* blocker = me->Blocker.Get()) blocker->SetActive(false);
        me->m_IsClosing = false;
    });
}
