#pragma once
#include <cstdint>

namespace Zelq {
// The file format of the localized text table.
enum class TextFormat : uint8_t {
    none = 0,
    JsonSingleRoot = 1,
    XmlSingleRoot = 2,
    Obsolete = 3,
    JsonSeveralRoot = 4,
    XmlSeveralRoot = 5
};
}  // namespace Zelq
