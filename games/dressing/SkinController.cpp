#include "games/dressing/SkinController.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace Dressing {

void SkinController::SetSkin() {
    for (auto* skeleton : {m_SkeletonMecanim.Get(), m_SkeletonAnimation.Get()}) {
        if (!skeleton) continue;
        // A slot or attachment the skeleton lacks is left to the skeleton (it shows nothing new).
        for (const auto& pair : m_Skin.SlotAttachments()) skeleton->SetAttachment(pair.Slot(), pair.Attachment());
    }
}

}  // namespace Dressing
