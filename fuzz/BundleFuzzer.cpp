// A content bundle as downloaded: the archive and every asset in it, read the way the game reads them.
#include "FuzzSupport.h"
#include "engine/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bundle = Engine::AssetBundle::LoadFromMemory("fuzz.bundle", std::vector<uint8_t>(data, data + size));
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        (void)bundle->LoadBytes(name);
        (void)bundle->LoadSprite(name);
        (void)bundle->LoadManifest(name);
    }
    (void)bundle->LoadAllAudioClips();
    bundle->Unload(true);
    return 0;
}
