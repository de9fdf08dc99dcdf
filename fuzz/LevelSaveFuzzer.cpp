// The level save of unlocked names ("Save.json"), as a damaged disk may leave it.
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "shell/playcomponents/SaveLevelOpen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZelqFuzz::WriteDataFile(SaveLevelOpen::FILE_NAME, {data, size});
    auto* holder = Engine::GameObject::Create("Save");
    holder->AddComponent<SaveLevelOpen>();  // reads the file as it wakes
    Engine::DestroyImmediate(holder);
    return 0;
}
