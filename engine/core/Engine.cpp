#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/WorkerThreads.h"

namespace Engine {

void ResetSceneRegistry();
namespace Frame {
void ResetFrameState();
}
namespace Application {
void ResetApplicationState();
}

void Initialize(const EngineOptions& o) {
    Application::MarkMainThread();
    Application::SetFolders(o.dataFolder.empty() ? Application::DefaultDataFolder() : o.dataFolder,
                            o.cacheFolder.empty() ? Application::DefaultCacheFolder() : o.cacheFolder);
    if (!o.resourcesFolder.empty()) Resources::SetRoot(o.resourcesFolder);
    Screen::SetSize(o.screenWidth, o.screenHeight);
    if (o.loadPreferences) PlayerPrefs::Load();
}

void Shutdown() {
    // First, so no plug-in callback lands in state that is being reset.
    Platform::CancelWorkers();
    ResetSceneRegistry();
    StartupHooks::Clear();
    Resources::ClearTemplates();
    Frame::ResetFrameState();
    ResetAllState();
    Application::ResetApplicationState();
}

}  // namespace Engine
