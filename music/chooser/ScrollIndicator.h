#pragma once
// One page dot under a scrolling list: lit for the page in view.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace MusicalInstruments {

class ScrollIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_Image;
    std::shared_ptr<Engine::Sprite> m_ActiveSprite, m_NotActiveSprite;

    void SetActive(bool active) {
        if (auto* image = m_Image.Get()) image->SetSprite(active ? m_ActiveSprite : m_NotActiveSprite);
    }
};

}  // namespace MusicalInstruments
