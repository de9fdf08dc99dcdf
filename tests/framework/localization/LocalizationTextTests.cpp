/*
 * Checks that text tables come out of JSON, XML and CSV with the expected keys and texts, and that
 * malformed input yields no table at all. The table tests go through the Parse helper, which
 * checks the success flag and the table pointer together before handing the table back for
 * lookups. CSV results depend on line splitting, cell splitting and number typing, so those steps
 * are also tested directly on CSVReader. The last test covers lookups through LocalizationManager
 * while no table is available yet.
 */
#include "framework/localization/LocalizationText.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "framework/localization/CSVReader.h"
#include "framework/localization/LocalizationManager.h"

namespace {
using namespace LocalizationTest;
using Zelq::TextFormat;
using Zelq::Localization::CSVReader;
using Zelq::Localization::LocalizationText;

// This format is reached by its number 5. The tests expect it to read the same XML as
// XmlSingleRoot and to share its file extension.
const auto XmlSeveralRoot = static_cast<TextFormat>(5);

class TextTables : public Fixture {
protected:
    // Runs one parse and checks both outcomes against the same flag: the returned bool and whether
    // a table is left. On an expected failure the caller gets null back, so only successful parses
    // may be followed by lookups.
    std::shared_ptr<LocalizationText> Parse(std::string_view content, TextFormat format, bool expected,
                                            std::string_view lang = "English") {
        // Starts as a real object, so a null pointer afterwards proves that TryParse reset it on
        // failure.
        std::shared_ptr<LocalizationText> table = std::make_shared<LocalizationText>();
        EXPECT_EQ(LocalizationText::TryParse(content, format, table, lang), expected) << content;
        EXPECT_EQ(table != nullptr, expected) << "a failed parse leaves no table";
        return table;
    }
};

TEST_F(TextTables, JsonLookupTakesTheFirstEqualKeyThenTheFallback) {
    for (auto format : {TextFormat::JsonSingleRoot, TextFormat::JsonSeveralRoot}) {
        // Key "a" appears twice to fix the order of precedence, and "b" has no text member. "b"
        // still counts as an entry, so its lookup gives an empty string and not the fallback.
        auto t = Parse(R"({"data":[{"key":"a","text":"first"},{"key":"a","text":"second"},{"key":"b"}]})", format, true);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Get("a"), "first");
        EXPECT_EQ(t->Get("b", "fallback"), "");
        EXPECT_EQ(t->Get("A", "fallback"), "fallback");  // keys are case-sensitive
        // Without clearing, the message from the first format would satisfy the log check during
        // the second pass of the loop.
        Logs().Clear();
        // With no fallback given, a missing key yields the "####" marker and a log message.
        EXPECT_EQ(t->Get("missing"), "####");
        EXPECT_TRUE(Logs().Contains("Zelq Localization \u25BA Text with key 'missing'  does not exist ."));
    }
    // A root object without "data" is a valid, empty table. This differs from "data" having the
    // wrong type, which is a failure in the next test.
    auto empty = Parse(R"({"other":1})", TextFormat::JsonSingleRoot, true);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.empty());
}

TEST_F(TextTables, MalformedOrNonTableTextIsAFailure) {
    struct Case {
        const char* content;
        TextFormat format;
    };
    // The JSON rows are, in order: cut-off text, empty text, null, an array as root, "data" as an
    // object, a numeric key, and an entry that is not an object. The XML rows have an unclosed
    // root, a lower-case root and a root in a namespace. The last two pair well-formed JSON with
    // the format none and the number 9, so there the format alone causes the failure.
    for (auto c :
         {Case{R"({"data":[{"key":"a","text":"x"})", TextFormat::JsonSingleRoot}, Case{"", TextFormat::JsonSingleRoot},
          Case{"null", TextFormat::JsonSingleRoot}, Case{R"([{"key":"a","text":"x"}])", TextFormat::JsonSeveralRoot},
          Case{R"({"data":{"key":"a"}})", TextFormat::JsonSingleRoot},
          Case{R"({"data":[{"key":1,"text":"x"}]})", TextFormat::JsonSingleRoot},
          Case{R"({"data":["a"]})", TextFormat::JsonSingleRoot},
          Case{"<LocalizationText><data><String key='a' text='x'/></data>", TextFormat::XmlSingleRoot},
          Case{"<localizationtext><data><String key='a' text='x'/></data></localizationtext>", TextFormat::XmlSingleRoot},
          Case{"<LocalizationText xmlns='urn:x'><data/></LocalizationText>", XmlSeveralRoot},
          Case{R"({"data":[]})", TextFormat::none}, Case{R"({"data":[]})", static_cast<TextFormat>(9)}}) {
        Parse(c.content, c.format, false);
    }
    EXPECT_TRUE(Logs().Contains("Text table (JsonSingleRoot) does not parse"));
}

TEST_F(TextTables, XmlEntriesAreStringElementsWithAttributes) {
    const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<LocalizationText>
  <data>
    <String key="play_btn" text="Играть" />
    <String key="quote" text="a &quot;b&quot; &amp; c" />
    <string key="ignored" text="lower-case element" />
  </data>
</LocalizationText>)";
    for (auto format : {TextFormat::XmlSingleRoot, XmlSeveralRoot}) {
        auto t = Parse(xml, format, true);
        ASSERT_TRUE(t);
        // Three elements are written but two are counted: element names are case-sensitive, so the
        // lower-case one is skipped without failing the parse.
        ASSERT_EQ(t->data.size(), 2u);
        EXPECT_EQ(t->Get("play_btn"), "Играть");
        EXPECT_EQ(t->Get("quote"), "a \"b\" & c");
    }
}

TEST_F(TextTables, CsvTakesTheLanguageColumnAndRetypesNumbers) {
    // The literals join into one text that mixes the line breaks \r\n, \n, a lone \r and \n\r. It
    // also holds a row with an empty key, a blank line and a row with a single cell, none of which
    // may become entries.
    const char* csv =
        "Keys,English,Russian\r\n"
        "hello,\"Hello, friend\",Привет\n"
        ",skipped,line\n"
        "\n"
        "007,1.50,\"say \"\"hi\"\"\"\r"
        "path,a\\b\\\\c, x \n\r"
        "big,\"1,000\",-0\n"
        "short\n";
    auto en = Parse(csv, TextFormat::Obsolete, true, "English");
    ASSERT_TRUE(en);
    ASSERT_EQ(en->data.size(), 4u);  // the short row lacks the column and is left out
    EXPECT_EQ(en->Get("hello"), "Hello, friend");
    // Keys are retyped as well: "007" is read as the integer 7, so the entry is found under "7".
    EXPECT_EQ(en->Get("7"), "1.5");  // numbers come back as the number's own text
    // The cell holds a\b\\c once the C++ escapes are resolved, and all three backslashes are
    // dropped.
    EXPECT_EQ(en->Get("path"), "abc");
    // The quotes keep the comma inside the cell, and the number reader then drops it as a
    // thousands separator: "1,000" becomes 1000.
    EXPECT_EQ(en->Get("big"), "1000");
    auto ru = Parse(csv, TextFormat::Obsolete, true, "Russian");
    ASSERT_TRUE(ru);
    EXPECT_EQ(ru->Get("hello"), "Привет");
    // The raw cell is "say ""hi""" with three quotes at its end. All three go, while the doubled
    // pair before hi stays as it is.
    EXPECT_EQ(ru->Get("7"), "say \"\"hi");  // only the outer quotes go
    EXPECT_EQ(ru->Get("path"), "x");
    EXPECT_EQ(ru->Get("big"), "0");

    // A language missing from the header fails the whole parse instead of giving a table of empty
    // texts.
    Parse(csv, TextFormat::Obsolete, false, "German");
    EXPECT_TRUE(Logs().Contains("Text table (Obsolete) does not parse: no column German"));
    // A header alone is a failure, with or without a line break after it.
    Parse("Keys,English", TextFormat::Obsolete, false);
    Parse("Keys,English\n", TextFormat::Obsolete, false);
    EXPECT_TRUE(Logs().Contains("Text table (Obsolete) does not parse: no rows under the header"));
}

TEST(CsvReader, SplitsLinesAndCellsByTheQuoteRule) {
    // \r\n and \n\r each count as one break. After "e" comes \r\n followed by a lone \r, which
    // ends an empty line of its own, hence the "" before "f".
    auto lines = CSVReader::SplitLines("a\r\nb\n\rc\nd\re\r\n\rf");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d", "e", "", "f"}));
    EXPECT_EQ(CSVReader::SplitLines("one").size(), 1u);
    // The quotes stay on the cell at this stage; splitting does not strip them.
    EXPECT_EQ(CSVReader::SplitCells(R"(a,"b,c",d)"), (std::vector<std::string_view>{"a", R"("b,c")", "d"}));
    EXPECT_EQ(CSVReader::SplitCells("a,,b,"), (std::vector<std::string_view>{"a", "", "b", ""}));
    // The results fit a rule where a comma divides only if an even number of quotes follows it.
    // Here one quote follows the first comma, so it stays in the cell, and none follows the
    // second, so it divides.
    EXPECT_EQ(CSVReader::SplitCells(R"(x,"open,y)"), (std::vector<std::string_view>{R"(x,"open)", "y"}));
    EXPECT_EQ(CSVReader::SplitCells(""), (std::vector<std::string_view>{""}));
}

TEST(CsvReader, CellsAreIntegersFloatsOrText) {
    struct Case {
        const char* cell;
        const char* text;
        int kind;  // 0 int, 1 float, 2 text
    };
    // 2147483648 is one above the 32-bit maximum and so falls through to float. Whole floats lose
    // their decimals, and exponents appear only for very large or small values: 0.0001 stays plain
    // while 0.0000125 becomes 1.25E-05. A comma is accepted between digits but not in front, so
    // ",5" remains text.
    for (auto c : {Case{"42", "42", 0}, Case{" -7 ", "-7", 0}, Case{"+5", "5", 0}, Case{"2147483647", "2147483647", 0},
                   Case{"2147483648", "2.1474836E+09", 1}, Case{"16777216.0", "16777216", 1}, Case{"3.25", "3.25", 1},
                   Case{".5", "0.5", 1}, Case{"1e3", "1000", 1}, Case{"1e20", "1E+20", 1}, Case{"0.0000125", "1.25E-05", 1},
                   Case{"0.0001", "0.0001", 1}, Case{"1,234.5", "1234.5", 1}, Case{"1e", "1e", 2}, Case{",5", ",5", 2},
                   Case{"abc", "abc", 2}, Case{"1.2.3", "1.2.3", 2}, Case{"", "", 2}, Case{"0x10", "0x10", 2}}) {
        // The variant's index is compared with kind, so the order of its alternatives must stay
        // int, float, text.
        auto v = CSVReader::ParseCell(c.cell);
        EXPECT_EQ(static_cast<int>(v.index()), c.kind) << c.cell;
        EXPECT_EQ(CSVReader::ToText(v), c.text) << c.cell;
    }
}

TEST_F(TextTables, ManagerFileExtensionsAndEarlyLookups) {
    using Zelq::LocalizationManager;
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::JsonSingleRoot), ".json");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::JsonSeveralRoot), ".json");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::XmlSingleRoot), ".xml");
    EXPECT_EQ(LocalizationManager::FileExtension(XmlSeveralRoot), ".xml");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::Obsolete), "");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::none), "");

    Use(Settings({L::English}));
    EXPECT_EQ(LocalizationManager::GetString("x"), "####");
    EXPECT_FALSE(Logs().Contains("early"));  // no text tables configured: no error
    // Now a text format is configured but its table is not there yet. The caller still gets the
    // fallback, and the log reports that the lookup came too early.
    Use(Settings({L::English}, TextFormat::JsonSingleRoot));
    EXPECT_EQ(LocalizationManager::GetString("x", "Play"), "Play");
    EXPECT_TRUE(Logs().Contains("You try to get the string [x] early. Resources are still being analyzed."));
}

}  // namespace
