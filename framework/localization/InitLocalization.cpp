/*
 * Reports the hook as done, then gives the localization manager a resource-backed storage, with
 * None as the language.
 */
#include "framework/localization/InitLocalization.h"

#include <typeinfo>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Localization {
void InitLocalization::Init() {
    // Comes before the settings check so that the early return is reported too.
    AwakeStatic::Done(typeid(InitLocalization));
    if (ZelqSettings::settings().asset_bundle_storage_enabled) return;
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Languages::Language::None);
}
}  // namespace Zelq::Localization
