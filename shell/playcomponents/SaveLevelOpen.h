#pragma once
// A tiny save file of unlocked names: "Save.json" in the persistent data folder, one JSON object
// {"lockerNames":[...]} written compactly.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class SaveLevelOpen : public Engine::Component {
public:
    static constexpr const char* FILE_NAME = "Save.json";
    struct SaveData {
        std::vector<std::string> lockerNames;
    };

    static SaveLevelOpen* Instance();  // the last created; null once it is gone
    SaveData saveData;
    std::filesystem::path filePath;

    // Reads the file into saveData when it exists. A damaged file is logged and leaves saveData as it was.
    void LoadField();
    // Writes saveData, replacing the file (through a temporary file, so a crash never leaves half of it).
    void SaveField();
    // When the file exists: empties the list and writes it.
    void ClearData();

    [[nodiscard]] static std::string Serialize(const SaveData& data);

    void Awake() override;
};
