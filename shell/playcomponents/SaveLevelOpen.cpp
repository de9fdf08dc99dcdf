/*
 * Keeps a list of unlocked names in memory and mirrors it in a small JSON file. Awake publishes
 * the component as the current instance, sets the file path and loads, in that order, since
 * loading, saving and clearing all use the path. Changes to saveData reach the disk only through
 * SaveField.
 */
#include "shell/playcomponents/SaveLevelOpen.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reset.h"
#include "engine/system/DurableFile.h"

namespace {
Engine::Ref<SaveLevelOpen>& InstanceRef() {
    static Engine::ClassWide<Engine::Ref<SaveLevelOpen>> ref;
    return *ref;
}
}  // namespace

SaveLevelOpen* SaveLevelOpen::Instance() { return InstanceRef().Get(); }

std::string SaveLevelOpen::Serialize(const SaveData& data) {
    nlohmann::json j = nlohmann::json::object();
    j["lockerNames"] = data.lockerNames;
    return j.dump();
}

void SaveLevelOpen::Awake() {
    // A later component's Awake replaces the earlier one here.
    InstanceRef() = this;
    filePath = Engine::Application::persistentDataPath() / FILE_NAME;
    LoadField();
}

void SaveLevelOpen::LoadField() {
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) return;
    std::ifstream in(filePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, which is no object; an
    // empty file therefore counts as damaged too.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // Names are gathered in a separate object, so a bad entry halfway, as in ["a", 5], cannot
    // leave saveData partly replaced.
    SaveData loaded;
    bool ok = j.is_object();
    // An object without this key is accepted and loads as an empty list.
    if (ok && j.contains("lockerNames")) {
        const auto& names = j["lockerNames"];
        ok = names.is_array();
        for (size_t i = 0; ok && i < names.size(); ++i) {
            ok = names[i].is_string();
            if (ok) loaded.lockerNames.push_back(names[i].get<std::string>());
        }
    }
    if (!ok) {
        Engine::Log::Warning("SaveLevelOpen: " + filePath.string() + " is damaged; keeping the unlocked names as they are");
        return;
    }
    saveData = std::move(loaded);
}

void SaveLevelOpen::SaveField() {
    // WriteFileDurably returns a reason on failure and an empty string on success; a failure is
    // logged and saveData stays as it is.
    if (auto why = Engine::System::WriteFileDurably(filePath, Serialize(saveData)); !why.empty())
        Engine::Log::Error("SaveLevelOpen: " + why);
}

void SaveLevelOpen::ClearData() {
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) return;
    saveData.lockerNames.clear();
    SaveField();
}
