/*
 * Turns CSV text into rows of typed values and such values back into text. Read cuts the data into
 * lines and each line into cells, strips quotes and backslashes, and has ParseCell try a whole
 * number, then a float, and otherwise keep the text. Lines and cells are views into the caller's
 * data, which must outlive them; the finished rows own their strings.
 */
#include "framework/localization/CSVReader.h"
#include "engine/core/Ascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Zelq::Localization {
namespace {

// The white space the platform's number parsing skips around a number.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Trailing zero characters are dropped along with blanks, but leading ones are not.
std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsNumberSpace(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

// A whole number: blanks, an optional sign, digits, blanks; it must fit 32 bits.
bool TryParseInt(std::string_view s, int32_t& out) {
    s = TrimNumberSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign or blanks alone are not a number.
    if (s.empty()) return false;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
        // The limit is one above the largest positive value so that -2147483648 still gets through
        // before its sign is applied. Stopping here also keeps a long run of digits from
        // overflowing the 64-bit sum.
        if (value > int64_t{1} << 31) return false;
    }
    if (negative) value = -value;
    // 2147483648 without a minus fails here, so ParseCell reads it as a float and ToText gives
    // 2.1474836E+09.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// A 32-bit float in the invariant number format: blanks, a sign, digits with optional "," group
// separators after the first digit, a "." fraction, an exponent, blanks. Too large reads as
// infinity, too small as zero, as the platform's parser does.
bool TryParseFloat(std::string_view s, float& out) {
    s = TrimNumberSpace(s);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Words count as numbers too: a cell "infinity" in any letter case becomes a float, and ToText
    // writes it back as "Infinity".
    if (Engine::Ascii::EqualsIgnoreCase(body, "infinity") || Engine::Ascii::EqualsIgnoreCase(body, "\u221E")) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (Engine::Ascii::EqualsIgnoreCase(body, "nan")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Collects the number without its group separators, which from_chars would stop at.
    std::string clean;
    size_t i = 0;
    bool digits = false, intDigits = false;
    for (; i < body.size(); ++i) {
        char c = body[i];
        if (IsDigit(c)) {
            clean += c;
            digits = intDigits = true;
        } else if (c == ',' && intDigits) {
            // The size of the groups is not checked, so a quoted cell "1,5" reads as 15.
            continue;  // a group separator
        } else {
            break;
        }
    }
    if (i < body.size() && body[i] == '.') {
        clean += '.';
        for (++i; i < body.size() && IsDigit(body[i]); ++i) {
            clean += body[i];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        // The exponent is accepted only with at least one digit. Otherwise i stays on the "e" and
        // the end check below rejects text such as "5e".
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) exponent += body[j++];
        size_t start = j;
        while (j < body.size() && IsDigit(body[j])) exponent += body[j++];
        if (j > start) {
            clean += exponent;
            i = j;
        }
    }
    if (i != body.size()) return false;
    if (clean.front() == '.') clean.insert(clean.begin(), '0');
    float value = 0;
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the decimal magnitude.
        double approx = 0;
        // The range error does not tell which side was missed, so the text is read again as a
        // double: 1e39 is above 1 and becomes infinity, 1e-60 is below and becomes zero. If a
        // double cannot hold it either, a negative exponent means zero.
        auto [e2, ec2] = std::from_chars(clean.data(), clean.data() + clean.size(), approx);
        (void)e2;
        bool huge = ec2 == std::errc::result_out_of_range ? clean.find("e-") == std::string::npos : std::fabs(approx) > 1.0;
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (ec != std::errc{} || end != clean.data() + clean.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// Takes the shortest digits that read back as the same float, splits them into sign, digits and
// decimal exponent, and places the point itself. For 1234.5 the digits are 12345 and the exponent
// is 3, so four digits go before the point.
std::string FloatText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    if (ec != std::errc{}) return "0";
    std::string_view sci(buf, static_cast<size_t>(end - buf));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars accepts no plus sign, so it is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The platform's general form: plain digits up to nine places (or as many as the shortest
    // round-trip text has), scientific beyond them and below 0.0001.
    const int plainDigits = std::max(static_cast<int>(digits.size()), 9);
    // 100000000 has exponent 8 and stays plain; 1000000000 has exponent 9 and becomes 1E+09.
    if (exponent >= plainDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exponent >= 0) {
        auto whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            // Puts back the zeros that the shortest form leaves out: digits 15 with exponent 3
            // give 1500.
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // Digits 12 with exponent -4 get three zeros after the point: 0.00012.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

// Quotes inside the text stay, doubled ones included. Only the backslash itself goes, so a written
// \n leaves the letter n.
std::string Clean(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    std::string out;
    out.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') out += c;
    return out;
}

}  // namespace

// Quotes are not looked at, so a line break inside a quoted cell still ends the line. Text that
// ends in a break yields one more, empty line, which Read skips.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < data.size();) {
        size_t len = 0;
        const bool pair =
            i + 1 < data.size() && ((data[i] == '\r' && data[i + 1] == '\n') || (data[i] == '\n' && data[i + 1] == '\r'));
        if (pair) len = 2;
        else if (data[i] == '\n' || data[i] == '\r') len = 1;
        if (len == 0) {
            ++i;
            continue;
        }
        lines.push_back(data.substr(start, i - start));
        i += len;
        start = i;
    }
    lines.push_back(data.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // Quotes to the right of each position, counted once from the end.
    std::vector<int> quotesAfter(line.size() + 1, 0);
    for (size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // In k,"a,b" the first comma has two quotes to its right and splits; the second has one
        // and stays in the cell.
        if (line[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Whole numbers go first, since the float reader would accept them too and lose digits of large
// ones.
CSVReader::Value CSVReader::ParseCell(std::string_view cleaned) {
    int32_t i = 0;
    if (TryParseInt(cleaned, i)) return i;
    float f = 0;
    if (TryParseFloat(cleaned, f)) return f;
    return std::string(cleaned);
}

std::string CSVReader::ToText(const Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
    std::vector<Row> rows;
    auto lines = SplitLines(data);
    if (lines.size() < 2) return rows;
    // Column names are used as written, without Clean, so quotes around one become part of its
    // key.
    auto header = SplitCells(lines[0]);
    for (size_t l = 1; l < lines.size(); ++l) {
        auto cells = SplitCells(lines[l]);
        // Tests the raw cell: one holding just a pair of quotes is not empty here, and its row is
        // kept with an empty text.
        if (cells.empty() || cells[0].empty()) continue;
        Row row;
        // A short line leaves its missing columns out of the row and surplus cells are dropped. If
        // a column name repeats, the last cell wins.
        for (size_t c = 0; c < header.size() && c < cells.size(); ++c)
            row.insert_or_assign(std::string(header[c]), ParseCell(Clean(cells[c])));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Zelq::Localization
