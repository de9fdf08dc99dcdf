#pragma once
// Fills the text element on its object from the current text table, and refreshes whenever a
// language becomes ready. Until a table has loaded, and for keys the table lacks, the text the
// scene designer typed stays.
#include <string>

#include "engine/core/Component.h"
#include "framework/localization/Languages.h"

namespace Zelq::Localization {

// Marks a field as a text-table key for the scene editor; nothing at run time.
struct LocalizedTextKeyAttribute {};

class LanguageTextKey : public Engine::Component {
public:
    std::string text_key;      // [LocalizedTextKeyAttribute]
    std::string defaultValue;  // empty: the element's own text, taken at the first refresh

    // The argument is ignored.
    void Refresh(Languages::Language any_lang);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zelq::Localization
