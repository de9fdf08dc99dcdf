#pragma once
// The page's mute button: it mutes or unmutes all sound for the page without storing the choice,
// shows a speaker on or off, and gives the sound back as it was when the page goes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class Image;
}

class PainterAudioController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_ButtonIcon;
    std::shared_ptr<Engine::Sprite> m_IsOnIcon, m_IsOffIcon;

    [[nodiscard]] bool IsMuted() const { return m_IsMuted; }
    void MuteButton();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetIcon();
    bool m_MainIsMuted = false, m_IsMuted = false;
};
