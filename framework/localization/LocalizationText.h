#pragma once
// A text table of one language: key and text pairs in file order, read from JSON, XML or the old
// one-table-for-all-languages CSV form. Lookups scan in order; the first equal key wins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/Languages.h"
#include "framework/settings/TextFormat.h"

namespace Zelq::Localization {

struct LocalTextData {
    std::string key;
    std::string text;
};

class LocalizationText {
public:
    static constexpr const char* empty = "####";

    std::vector<LocalTextData> data;                              // file order
    Languages::Language loaded_lang = Languages::Language::None;  // set by the manager, not read from files

    // The text of the first entry whose key equals `key` exactly; else `defVal` when it is not
    // empty; else "####" with an error on the Localization channel.
    [[nodiscard]] std::string Get(std::string_view key, std::string_view defVal = {}) const;

    // Parses `content` into a new table. False with no table when the text does not parse, is not
    // a table, or the format has no reader; a reader failure is logged, never thrown. `lang_key`
    // (the language's member name) picks the column of a CSV table.
    static bool TryParse(std::string_view content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                         std::string_view lang_key);

    // The format's member name ("JsonSingleRoot"); XmlSeveralRoot is the value 5.
    static std::string_view FormatName(TextFormat format);
    static bool IsJson(TextFormat format);
    static bool IsXml(TextFormat format);
};

}  // namespace Zelq::Localization
