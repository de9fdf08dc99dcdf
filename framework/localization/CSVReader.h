#pragma once
// The old CSV text table: a header line with a "Keys" column and one column per language, then
// one line per entry. Cells that read as numbers are kept as numbers, so a key or text such as 007
// comes back as 7: stored tables were written with that rule, keep it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Zelq::Localization {

class CSVReader {
public:
    static constexpr const char* LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr const char* SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";

    using Value = std::variant<int32_t, float, std::string>;
    using Row = std::map<std::string, Value, std::less<>>;

    // The rows after the header; empty with fewer than two lines. A line whose first cell is empty
    // is skipped. Cells lose every leading and trailing double quote and every backslash.
    static std::vector<Row> Read(std::string_view data);

    // A value as text: integers in decimal, floats in their shortest round-trip form.
    static std::string ToText(const Value& value);

    // The pieces, exposed for tests of the exact splitting rules.
    static std::vector<std::string_view> SplitLines(std::string_view data);
    // Commas split only where the rest of the line holds an even number of double quotes.
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static Value ParseCell(std::string_view cleaned);
};

}  // namespace Zelq::Localization
