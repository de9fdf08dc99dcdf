// The remote configuration ("RemoteConfig.json") a fetch completes from.
#include "FuzzSupport.h"
#include "engine/core/Frame.h"
#include "engine/services/RemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZelqFuzz::WriteDataFile("RemoteConfig.json", {data, size});
    Engine::RemoteConfig::FetchConfigs({}, {});
    Engine::Frame::Run(1.0f / 60.0f);  // the fetch completes on a later frame
    Engine::Frame::Run(1.0f / 60.0f);
    (void)Engine::RemoteConfig::GetInt("fun_games_menu_order", 0);
    return 0;
}
