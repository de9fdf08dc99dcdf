// A language text table in one format (chosen at build time): a downloaded or cached table.
#include "FuzzSupport.h"
#include "framework/localization/LocalizationText.h"

#ifndef ZELQ_FUZZ_TEXT_FORMAT
#error "ZELQ_FUZZ_TEXT_FORMAT names the TextFormat member to read"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zelq::Localization::LocalizationText;
    std::shared_ptr<LocalizationText> table;
    if (LocalizationText::TryParse(ZelqFuzz::AsText(data, size), Zelq::TextFormat::ZELQ_FUZZ_TEXT_FORMAT, table, "English")) {
        for (const auto& entry : table->data) (void)table->Get(entry.key);
        (void)table->Get("no such key", "fallback");
    }
    return 0;
}
