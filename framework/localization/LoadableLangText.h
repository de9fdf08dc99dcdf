#pragma once
// The loadable that fetches one language's text table. Its identifier is the table's address: a
// built-in resource path ("LanguageText/Textenglish"), or an https address that is downloaded
// (address + ".json"/".xml") and cached as "<temporary cache>/CachedText/<file name><version>.t".
//
// A table that cannot be had (a download error, an empty body, a text that does not parse) is a
// failure: nothing is cached, and for a downloaded table the built-in copy of the same language
// is tried before the caller hears of the failure. A cache file that does not parse is deleted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationText.h"
#include "framework/paths/PathInfo.h"
#include "framework/scenes/Loadable.h"
#include "framework/settings/TextFormat.h"

namespace Zelq::Localization {

class LoadableLangText final : public LoadableObject {
public:
    using Language = Languages::Language;
    // (the parsed table or null, success, the language asked for)
    using LoadResult = std::function<void(std::shared_ptr<LocalizationText> result, bool successfully, Language lang)>;

    static constexpr const char* cacheFolder = "/CachedText/";

    // `none` and the CSV form are refused with an error; such a loader ends without calling back.
    LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

    // Imitated: the fractional part of the game time, cycling once a second.
    [[nodiscard]] float progress() const override;
    [[nodiscard]] std::string ClassName() const override { return "Zelq.Localization.LoadableLangText"; }

    // The cache file of an address: the folder, the address's last segment, the application's
    // version, ".t". None (and a log line) when the folder cannot be made.
    static std::optional<std::string> GetCachePath(std::string_view url);

    [[nodiscard]] TextFormat format() const { return m_Format; }
    [[nodiscard]] Language targetLang() const { return m_TargetLang; }
    [[nodiscard]] const std::shared_ptr<LocalizationText>& result() const { return m_Result; }
    // The built-in resource tried when a download fails.
    [[nodiscard]] const std::string& fallbackResource() const { return m_Fallback; }

protected:
    Engine::Routine GetInstruction() override;

private:
    static Engine::Routine Run(std::shared_ptr<LoadableLangText> self);
    bool LoadFromCache();
    bool LoadFromResources(const std::string& resource);
    void Done(bool success);

    TextFormat m_Format = TextFormat::none;
    Language m_TargetLang = Language::None;
    LoadResult m_OnDone;
    std::shared_ptr<LocalizationText> m_Result;
    std::string m_Fallback;
};

}  // namespace Zelq::Localization
