// The main manifest document: every bundle of the content server with its hash.
#include "FuzzSupport.h"
#include "engine/bundles/AssetBundleManifest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto manifest = Engine::AssetBundleManifest::Parse(ZelqFuzz::AsText(data, size)))
        for (const auto& name : manifest->GetAllAssetBundles()) (void)manifest->GetAssetBundleHash(name);
    return 0;
}
