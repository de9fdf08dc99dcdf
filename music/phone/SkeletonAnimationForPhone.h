#pragma once
// An animal on the phone: when it comes on screen it plays its animations one after another, then
// raises OnCompleteAnimation (class-wide) so the call can end.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace PhoneGames {

struct SkeletonAnimationSetting {
    std::string m_Animation;
    float m_Speed = 1;  // the track's time scale
    [[nodiscard]] const std::string& Animation() const { return m_Animation; }
    [[nodiscard]] float Speed() const { return m_Speed; }
};

class SkeletonAnimationForPhone : public Engine::Component {
public:
    Engine::Ref<Engine::SkeletonAnimation> m_SkeletonGraphic;
    std::vector<SkeletonAnimationSetting> m_Animations;

    static Engine::Event<>& OnCompleteAnimation();

    void SetAnimation(const SkeletonAnimationSetting& setting);
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    int m_CurrentIndexAnimation = 0;
    std::shared_ptr<Engine::TrackEntry> m_Entry;
};

}  // namespace PhoneGames
