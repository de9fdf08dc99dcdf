// The preference store's file, as a damaged disk or an older version may leave it.
#include "FuzzSupport.h"
#include "engine/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZelqFuzz::WriteDataFile(Engine::PlayerPrefs::FILE_NAME, {data, size});
    Engine::PlayerPrefs::Load();
    (void)Engine::PlayerPrefs::GetInt("LAUNCH_COUNT", 0);
    (void)Engine::PlayerPrefs::GetString("ZelqLanguage", "");
    return 0;
}
