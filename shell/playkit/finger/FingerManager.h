#pragma once
// The pool of fingers (global namespace). Init loads the finger template once and reads the
// gesture lengths; tutorials take a free finger, and a new one is made when none is free.
// Tutorials register themselves here, so KillAll stops every live tutorial.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Zelq_Tutorials {
class Finger;
class FingerTutorial;
}  // namespace Zelq_Tutorials

class FingerManager {
public:
    static constexpr std::string_view PREFAB_PATH = "FingerTutorial/Prefabs/FingerPrefab";

    // Start-up hook (before the first scene loads); does nothing once it has succeeded.
    static void Init();
    [[nodiscard]] static bool IsInited();
    // The oldest free finger, now busy; else a new one (busy, hidden). nullptr when the template
    // could not be loaded.
    static Zelq_Tutorials::Finger* GetAvaliableFinger();
    // Stops every tutorial that is still alive and empties the registry.
    static void KillAll();

    [[nodiscard]] static const std::vector<Engine::Ref<Zelq_Tutorials::Finger>>& Fingers();
    // The tutorial registry; FingerTutorial::Create adds to it.
    static void Add(const std::shared_ptr<Zelq_Tutorials::FingerTutorial>& tutorial);
    [[nodiscard]] static int RegisteredTutorialCount();

private:
    static Zelq_Tutorials::Finger* CreateNewFinger();
};
