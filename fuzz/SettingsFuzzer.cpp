// The JSON records the program reads its settings from: the project settings, the content-bundle
// settings and animator controllers. They come with the program or inside a content bundle.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "audio/bundles/BundlesSettings.h"
#include "engine/anim/AnimatorController.h"
#include "framework/settings/ZelqSettingsData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    Zelq::ZelqSettingsData project;
    project.ReadFrom(json);
    (void)project.global_assets_version_folder();
    Zelq::AssetBundles::BundlesSettingsData bundles;
    bundles.ReadFrom(json);
    (void)Engine::AnimatorController::FromJson(json);
    return 0;
}
