#pragma once
// A panel of stamps: a tap on a stamp gives the tool's brush that stamp (and the colour icon its
// picture) and marks it as chosen. The panel opens at once, closing the other stamp panels, and
// closes by shrinking away over 0.25 s, during which taps on it are ignored.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/raster/Material.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}
namespace Chromix::Tools {
class LineConfig;
}

class StampTexturesPanel : public Engine::Component {
public:
    static constexpr float CLOSE_SECONDS = 0.25f;

    Engine::Ref<Engine::GameObject> Blocker;                    // behind the open panel
    bool IconsChangeColor = true;                               // the colour icon shows the stamp in the tool colour
    std::vector<Engine::Raster::MaterialPtr> m_StampMaterials;  // one per stamp button, in order
    Engine::Ref<Engine::RectTransform> m_Content;               // parent of the stamp buttons
    Engine::Ref<Engine::RectTransform> m_Selected;              // marker of the chosen stamp
    Chromix::Tools::LineConfig* m_LineConfig = nullptr;
    std::vector<Engine::Ref<StampTexturesPanel>> m_OtherPanels;
    // Makes the stamp buttons, run once when the panel first opens: a painter that never stamps
    // holds no stamp pictures but the first.
    std::function<void()> Fill;

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsClosing() const { return m_IsClosing; }
    void OpenStampPanel();
    void CloseStampPanel();
    void ForceClose();
    void ReInit() { m_IsInit = false; }
    // The tool brush's first swatch renderer draws with `material`; the marker moves to stamp `index`.
    void ChangeStampMaterial(const Engine::Raster::MaterialPtr& material, int index);

    void Start() override;
    void OnDestroy() override;

private:
    void ListenToStamps();
    bool m_IsInit = false, m_IsClosing = false;
    Engine::Tween m_Close;
    std::vector<Engine::Subscription> m_Clicks;
};
