#include "engine/core/Engine.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/system/DurableFile.h"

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
#ifdef __GLIBC__
    // Pictures of a megabyte and more (page copies, decoded files, encoder buffers) are mapped on
    // their own and given back when freed. Without a fixed threshold glibc raises it after the
    // first such free and keeps later ones in a thread's heap, where the memory stays resident.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    Application::SetFolders(o.dataFolder.empty() ? Application::DefaultDataFolder() : o.dataFolder,
                            o.cacheFolder.empty() ? Application::DefaultCacheFolder() : o.cacheFolder);
    if (!o.resourcesFolder.empty()) Resources::SetRoot(o.resourcesFolder);
    Screen::SetSize(o.screenWidth, o.screenHeight);
    // Before anything reads its files: what a killed write left behind goes away.
    int stale = 0;
    for (const auto& folder : {Application::persistentDataPath(), Application::temporaryCachePath()})
        stale += System::RemoveStaleTemporaryFiles(folder);
    if (stale > 0) Log::Message("Files: removed " + std::to_string(stale) + " unfinished temporary files");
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
