#pragma once
// A drop-down of brushes: its options are the brushes' names, it starts on the tool's brush (the
// first when the tool's brush is not listed, which it then applies) and a choice applies that brush.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Dropdown;
}
namespace Chromix::Tools {
class Brush;
class LineConfig;
}  // namespace Chromix::Tools

namespace Chromix::UI {

class BrushDropDownController : public Engine::Component {
public:
    std::vector<Chromix::Tools::Brush*> Brushes;  // assets that outlive the drop-down
    Chromix::Tools::LineConfig* LineConfig = nullptr;

    [[nodiscard]] Engine::UI::Dropdown* dd() const { return m_Dropdown.Get(); }
    void OnSelect();

    void Start() override;
    void OnDestroy() override { m_Changed = {}; }

private:
    Engine::Ref<Engine::UI::Dropdown> m_Dropdown;
    Engine::Subscription m_Changed;
};

}  // namespace Chromix::UI
