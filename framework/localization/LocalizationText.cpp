/*
 * Turns the text of a table file into key and text pairs and looks texts up by key. TryParse picks
 * one of three readers by format; each returns a complete table, or logs the reason and returns
 * null, so callers never see a half-read table. Get then searches the pairs in file order.
 */
#include "framework/localization/LocalizationText.h"

#include <nlohmann/json.hpp>

#include "engine/formats/Xml.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/CSVReader.h"

namespace Zelq::Localization {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

// IsXml and FormatName compare this with the format cast to its raw byte, not with an enumerator.
constexpr uint8_t XML_SEVERAL_ROOT = 5;

void ParseError(TextFormat format, std::string_view why) {
    ZelqDebugExtensions::Error(ZelqDebug::Localization, "Text table (" + std::string(LocalizationText::FormatName(format)) +
                                                            ") does not parse: " + std::string(why));
}

std::string Trim(std::string s) {
    // The range from '\t' to '\r' also covers line feed, vertical tab and form feed. For " a b\r"
    // the bounds end at 1 and 4, giving "a b"; a string of nothing but spaces gives an empty one.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = s.size();
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// {"data": [{"key": "...", "text": "..."}, ...]}. An object without "data" is an empty table;
// anything that is not an object is not a table.
std::shared_ptr<LocalizationText> FromJson(std::string_view content, TextFormat format) {
    // The last argument turns exceptions off; bad input comes back as a discarded value, which
    // must be tested before any other use.
    auto json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded()) {
        ParseError(format, "not valid JSON");
        return nullptr;
    }
    if (!json.is_object()) {
        ParseError(format, "the root is not an object");
        return nullptr;
    }
    auto table = std::make_shared<LocalizationText>();
    auto it = json.find("data");
    if (it == json.end() || it->is_null()) return table;
    if (!it->is_array()) {
        ParseError(format, "\"data\" is not an array");
        return nullptr;
    }
    for (const auto& entry : *it) {
        // One malformed entry rejects the whole table, not just itself.
        if (!entry.is_object()) {
            ParseError(format, "an entry of \"data\" is not an object");
            return nullptr;
        }
        LocalTextData d;
        // Fills both fields by the same rules. A missing or null member leaves its string empty
        // and the entry is still added; a value of another type, such as a number, fails the
        // table.
        for (auto [name, field] : {std::pair{"key", &d.key}, std::pair{"text", &d.text}}) {
            auto f = entry.find(name);
            if (f == entry.end() || f->is_null()) continue;
            if (!f->is_string()) {
                ParseError(format, std::string("the member \"") + name + "\" of an entry is not a string");
                return nullptr;
            }
            *field = f->get<std::string>();
        }
        table->data.push_back(std::move(d));
    }
    return table;
}

// <LocalizationText><data><String key="..." text="..."/>...</data></LocalizationText>; names are
// case-sensitive and the root has no namespace.
std::shared_ptr<LocalizationText> FromXml(std::string_view content, TextFormat format) {
    const auto doc = Engine::Xml::Document::Parse(content);
    // Must be checked before the root is read.
    if (!doc.IsValid()) {
        ParseError(format, doc.Error());
        return nullptr;
    }
    const auto root = doc.Root();
    if (root.Name() != "LocalizationText" || root.HasAttribute("xmlns")) {
        ParseError(format, "the root element is not LocalizationText");
        return nullptr;
    }
    auto table = std::make_shared<LocalizationText>();
    for (const auto& s : root.Child("data").Children("String"))
        table->data.push_back({std::string(s.Attribute("key")), std::string(s.Attribute("text"))});
    return table;
}

// The CSV form: the "Keys" column and the language's column. A table with no rows, or whose first
// row lacks the language, is none; later rows that lack either column are skipped.
std::shared_ptr<LocalizationText> FromCsv(std::string_view content, std::string_view lang_key) {
    auto rows = CSVReader::Read(content);
    if (rows.empty()) {
        ParseError(TextFormat::Obsolete, "no rows under the header");
        return nullptr;
    }
    // Only the first row decides whether the language exists, so a first row without that column
    // fails the table even if later rows have it.
    if (!rows.front().contains(lang_key)) {
        ParseError(TextFormat::Obsolete, "no column " + std::string(lang_key));
        return nullptr;
    }
    auto table = std::make_shared<LocalizationText>();
    for (const auto& row : rows) {
        auto k = row.find("Keys");
        auto t = row.find(lang_key);
        if (k == row.end() || t == row.end()) continue;
        // Both cells are trimmed here, whereas the JSON and XML readers keep their values exactly
        // as written.
        table->data.push_back({Trim(CSVReader::ToText(k->second)), Trim(CSVReader::ToText(t->second))});
    }
    return table;
}

}  // namespace

// A linear search, so its cost grows with the table. With duplicate keys the first entry wins. A
// key that exists with an empty text returns that empty text, not the default; the error is logged
// only when the key is missing and the default is empty.
std::string LocalizationText::Get(std::string_view key, std::string_view defVal) const {
    for (const auto& d : data)
        if (d.key == key) return d.text;
    if (!defVal.empty()) return std::string(defVal);
    ZelqDebugExtensions::Error(ZelqDebug::Localization, "Text with key '" + std::string(key) + "'  does not exist .");
    return empty;
}

bool LocalizationText::IsJson(TextFormat format) {
    // The single and several root forms share one reader; the same holds for XML below.
    return format == TextFormat::JsonSingleRoot || format == TextFormat::JsonSeveralRoot;
}

bool LocalizationText::IsXml(TextFormat format) {
    return format == TextFormat::XmlSingleRoot || static_cast<uint8_t>(format) == XML_SEVERAL_ROOT;
}

std::string_view LocalizationText::FormatName(TextFormat format) {
    // Switching on the byte lets a value outside the enumeration end in "unknown", so error
    // messages can be built for any format.
    switch (static_cast<uint8_t>(format)) {
        case 0: return "none";
        case 1: return "JsonSingleRoot";
        case 2: return "XmlSingleRoot";
        case 3: return "Obsolete";
        case 4: return "JsonSeveralRoot";
        case XML_SEVERAL_ROOT: return "XmlSeveralRoot";
        default: return "unknown";
    }
}

bool LocalizationText::TryParse(std::string_view content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                                std::string_view lang_key) {
    // Cleared first, so a failed parse cannot leave the caller with its previous table. Format
    // none, or an unknown one, matches no branch below and returns false without logging. The
    // language key matters only to the CSV form.
    result = nullptr;
    try {
        if (IsJson(format)) result = FromJson(content, format);
        else if (IsXml(format)) result = FromXml(content, format);
        else if (format == TextFormat::Obsolete) result = FromCsv(content, lang_key);
    } catch (const std::exception& e) {
        // Exceptions from the readers become a logged failure like any other, so callers need to
        // check only the returned bool.
        ParseError(format, e.what());
        result = nullptr;
    }
    return result != nullptr;
}

}  // namespace Zelq::Localization
