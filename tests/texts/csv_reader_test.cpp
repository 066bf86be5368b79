/*
 * Checks the CSV reader from its smallest steps up to whole tables. The hand-written cell and line
 * splits are compared with a plain regex split built from the reader's own patterns, on chosen and
 * on random input. Cleaning, typing and UTF-8 repair are then pinned by tables of input and
 * expected output. The last tests read complete texts, where those steps combine with the rules
 * for headers, skipped lines, line numbers and overlong cells.
 */
#include "texts/CSVReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Texts::CellValue;
using Texts::CSVReader;
using Texts::Row;

// Pieces between the matches of a regex, empty ones kept: the reference the hand-written
// splits must agree with.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> pieces;
    auto start = text.begin();
    // A text with n matches gives n + 1 pieces: ",," split at commas gives three empty strings.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        pieces.emplace_back(start, (*it)[0].first);
        start = (*it)[0].second;
    }
    // The tail is added even when empty, so an empty text gives one empty piece and a final
    // separator gives an empty last one.
    pieces.emplace_back(start, text.end());
    return pieces;
}

// A string_view need not end in a null character, so the pattern is passed as a range.
std::regex Compile(std::string_view pattern) {
    return std::regex(pattern.begin(), pattern.end(), std::regex::ECMAScript);
}

// Copies the views so they compare with the regex pieces. The text they point into must still be
// alive here.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// Lines over a small alphabet, so quotes, commas and line breaks collide often.
std::vector<std::string> RandomStrings(std::string_view alphabet, std::size_t count) {
    // The fixed seed repeats the same strings from run to run with a given standard library, so a
    // failure can be reproduced. Lengths run from 0 to 24, which includes empty strings, and the
    // alphabet must not be empty.
    std::mt19937 random(20240601U);
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::vector<std::string> strings(count);
    for (std::string& s : strings) {
        for (std::size_t n = length(random); n > 0; --n) {
            s.push_back(alphabet[pick(random)]);
        }
    }
    return strings;
}

// Covers empty cells, quotes that open, close, double or never close, and bytes outside plain
// text. The last entry passes its length because a null character inside it would otherwise end
// the string at "a".
const std::vector<std::string> kTrickyLines = {
    "",
    ",",
    ",,",
    "a,b,c",
    R"("a,b",c)",
    R"(a,"b,c")",
    R"("a,b,c")",
    R"(a,"b)",
    R"(a,"b,c)",
    R"("",a,"")",
    R"(""",""",x)",
    R"(a,"b""c,d""e",f)",
    R"(x,"unclosed,quote,here)",
    R"(",")",
    R"(","",")",
    R"(a\,b,c)",
    "\"a\tb\",\x01,\xff\"",
    std::string("a\0,b", 4),
};

TEST(CSVReaderSplit, CellSplitAgreesWithSplitRegexOnTrickyLines) {
    const std::regex split = Compile(CSVReader::SPLIT_RE);
    for (const std::string& line : kTrickyLines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, split));
    }
}

TEST(CSVReaderSplit, CellSplitAgreesWithSplitRegexOnRandomLines) {
    const std::regex split = Compile(CSVReader::SPLIT_RE);
    for (const std::string& line : RandomStrings("a,\"\\ ", 3000)) {
        SCOPED_TRACE(line);
        // Stops at the first mismatch, so one broken rule does not report thousands of lines.
        ASSERT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, split));
    }
}

TEST(CSVReaderSplit, LineSplitAgreesWithLineRegex) {
    // Runs of mixed breaks matter most: "\n\r\n" can be paired from the left or from the right,
    // and the split has to choose as the regex does.
    std::vector<std::string> texts = {"",         "a",          "\r\n",      "\n\r",    "\r\r",
                                      "\n\n",     "\r\n\r\n",   "\n\r\n",    "a\rb\nc", "a\r\n\rb",
                                      "a\n\r\rb", "a\r\n\n\rb", "trailing\n"};
    const std::vector<std::string> random = RandomStrings("a\r\n", 3000);
    const std::regex lineSplit = Compile(CSVReader::LINE_SPLIT_RE);
    texts.insert(texts.end(), random.begin(), random.end());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(Strings(CSVReader::SplitLines(text)), RegexSplit(text, lineSplit));
    }
}

TEST(CSVReaderSplit, VeryLongLineSplitsWithoutRecursion) {
    // Far beyond what the recursive regex matcher survives.
    constexpr std::size_t kCells = 200000;
    std::string line;
    // Even cells are quoted and hold a comma that must not split; odd ones are a plain z. A comma
    // follows the last cell too, which is why an empty one is expected after the 200000.
    for (std::size_t i = 0; i < kCells; ++i) {
        line += i % 2 == 0 ? "\"x,y\"," : "z,";
    }
    const std::vector<std::string_view> cells = CSVReader::SplitCells(line);
    ASSERT_EQ(cells.size(), kCells + 1);
    EXPECT_EQ(cells[0], "\"x,y\"");
    EXPECT_EQ(cells[kCells - 1], "z");
    EXPECT_EQ(cells[kCells], "");
}

struct CleanCase {
    std::string_view raw;
    std::string_view clean;
};

// The order of the two steps shows in the case \\"a\": the closing quote goes first, then the
// backslashes, leaving "a. Removing backslashes first would expose the opening quote to stripping
// as well. Quotes inside the text stay, doubled ones included.
TEST(CSVReaderCell, CleaningStripsEndQuotesAndEveryBackslash) {
    const CleanCase cases[] = {
        {"plain", "plain"},
        {R"("quoted, with comma")", "quoted, with comma"},
        {R"("""many quotes""")", "many quotes"},
        {R"("say ""hi""")", R"(say ""hi)"},
        {R"(in"side)", R"(in"side)"},
        {R"(a\b)", "ab"},
        {R"(\\"a\")", R"("a)"},
        {R"(""")", ""},
        {"", ""},
        {R"("\")", ""},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(CSVReader::CleanCell(c.raw), c.clean);
    }
}

// The type is part of the expectation: a variant holding the integer 12 does not equal one holding
// 12.0F.
struct TypeCase {
    std::string cell;
    CellValue value;
};

// One past the 32-bit maximum, 2147483648 falls through to decimal, and 1e999, too large for a
// float, falls through to text. Blanks around a number are accepted but not within it. Words such
// as inf and NaN and the hexadecimal form stay text, although the C number parsers would take
// them.
TEST(CSVReaderCell, TypingPrefersIntegerThenDecimalThenText) {
    const TypeCase cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {" 42\t", 42},
        {"2147483647", 2147483647},
        {"-2147483648", static_cast<std::int32_t>(-2147483648LL)},
        {"2147483648", 2147483648.0F},
        {"1.5", 1.5F},
        {".5", 0.5F},
        {"5.", 5.0F},
        {"-2.5e2", -250.0F},
        {"1E3", 1000.0F},
        {"", std::string()},
        {"abc", std::string("abc")},
        {"12a", std::string("12a")},
        {"1.2.3", std::string("1.2.3")},
        {"-", std::string("-")},
        {"+", std::string("+")},
        {"+-1", std::string("+-1")},
        {".", std::string(".")},
        {"1e", std::string("1e")},
        {"inf", std::string("inf")},
        {"NaN", std::string("NaN")},
        {"1e999", std::string("1e999")},
        {"0x10", std::string("0x10")},
        {"1 2", std::string("1 2")},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(CSVReader::TypeCell(c.cell), c.value);
    }
}

struct ReadCase {
    std::string_view name;
    std::string text;
    std::vector<Row> rows;
};

// A column missing from a short line is absent from the row, while a trailing comma gives an empty
// string. Header names keep their blanks and quotes, unlike cells, so lookups must use them as
// written. The first cell is typed too: the code 7 becomes an integer.
TEST(CSVReaderRead, ReadsRowsByTheFileRules) {
    const ReadCase cases[] = {
        {"quoted comma stays in one cell",
         "Code,EN,ES\na,\"x, y\",z",
         {{{"Code", "a"}, {"EN", "x, y"}, {"ES", "z"}}}},
        {"backslash removed", "Code,EN\na,a\\b", {{{"Code", "a"}, {"EN", "ab"}}}},
        {"all four line breaks in one file",
         "Code,EN\r\na,1x\nb,2x\rc,3x\n\rd,4x",
         {{{"Code", "a"}, {"EN", "1x"}},
          {{"Code", "b"}, {"EN", "2x"}},
          {{"Code", "c"}, {"EN", "3x"}},
          {{"Code", "d"}, {"EN", "4x"}}}},
        {"empty first cell skips the line",
         "Code,EN\n,orphan text\na,x\n\n",
         {{{"Code", "a"}, {"EN", "x"}}}},
        {"short line lacks the last columns", "Code,EN,ES\na,x", {{{"Code", "a"}, {"EN", "x"}}}},
        {"trailing empty cell is a value", "Code,EN\na,", {{{"Code", "a"}, {"EN", ""}}}},
        {"cells beyond the header dropped", "Code,EN\na,x,y", {{{"Code", "a"}, {"EN", "x"}}}},
        {"repeated header keeps the last value",
         "Code,EN,EN\na,x,y",
         {{{"Code", "a"}, {"EN", "y"}}}},
        {"numbers typed", "Code,EN\n7,1.5", {{{"Code", 7}, {"EN", 1.5F}}}},
        {"header names kept as written",
         "Code, EN,\"ES\"\na,x,y",
         {{{"Code", "a"}, {" EN", "x"}, {"\"ES\"", "y"}}}},
        {"header only", "Code,EN", {}},
        {"header and line break", "Code,EN\r\n", {}},
        {"empty text", "", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVReader::Read(c.text), c.rows);
    }
}

TEST(CSVReaderRead, FinalLineBreakChangesNothing) {
    const std::string text = "Code,EN,ES\na,x,y\nb,\"p, q\",r";
    const std::vector<Row> rows = CSVReader::Read(text);
    ASSERT_EQ(rows.size(), 2U);
    // Even the double break, which leaves an extra empty line, must add no row.
    for (std::string_view ending : {"\n", "\r\n", "\r", "\n\r", "\n\n"}) {
        SCOPED_TRACE(ending);
        EXPECT_EQ(CSVReader::Read(text + std::string(ending)), rows);
    }
}

TEST(CSVReaderRead, RowsKeepTheirFileLineNumbers) {
    const CSVReader::Table table = CSVReader::ReadTable("Code,EN\r\n\r\na,x\n,skipped\rb,y\n");
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.header, (std::vector<std::string>{"Code", "EN"}));
    EXPECT_EQ(table.rows[0].line, 3U);
    EXPECT_EQ(table.rows[1].line, 5U);
}

// A cut sequence that was valid so far counts as one run, so E2 82 before a comma gives one
// replacement. In E0 80 AF the second byte can never follow the first, so the three bytes are
// replaced one by one.
TEST(CSVReaderUtf8, EachIllFormedRunBecomesOneReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"ascii and every sequence length kept", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6"},
        {"lone continuation byte", "a\x80" "b", "a" + fffd + "b"},
        {"two stray bytes, two replacements", "\xFF\xFE", fffd + fffd},
        {"sequence cut by a comma", "\xE2\x82,", fffd + ","},
        {"sequence cut by the end", "x\xF0\x9F\x90", "x" + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte form", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate half", "\xED\xA0\x80", fffd + fffd + fffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"no lead byte F5", "\xF5\x80", fffd + fffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVReader::ReplaceInvalidUtf8(c.in), c.out);
    }
}

TEST(CSVReaderRead, MendsCellsOfBadBytesAndCutsOverlongOnesAtACharacter) {
    // Two-byte characters, so a cut by bytes would split one.
    std::string longText;
    // Ten characters over the limit, at two bytes per character.
    for (std::size_t i = 0; i < CSVReader::MAX_CELL_CHARACTERS + 10; ++i) {
        longText += "\xC3\xA9";
    }
    const CSVReader::Table table = CSVReader::ReadTable("Code,EN,ES\nok,fine,bien\nbad,x\xFFy,z\n"
                                                        "long,a," +
                                                        longText + "\nlong2," + longText + ",b\n");
    ASSERT_EQ(table.rows.size(), 4U);
    EXPECT_EQ(std::get<std::string>(table.rows[1].row.at("EN")), "x\xEF\xBF\xBDy");
    EXPECT_EQ(table.invalidUtf8.cells, 1U);
    EXPECT_EQ(table.invalidUtf8.firstLine, 3U);
    const std::string& cut = std::get<std::string>(table.rows[2].row.at("ES"));
    // The limit counts characters, so twice as many bytes remain and the last character is whole.
    EXPECT_EQ(cut, longText.substr(0, 2 * CSVReader::MAX_CELL_CHARACTERS));
    EXPECT_EQ(table.tooLong.cells, 2U);
    EXPECT_EQ(table.tooLong.firstLine, 4U);
    EXPECT_EQ(table.tooLong.firstColumn, "ES");
    EXPECT_EQ(std::get<std::string>(table.rows[0].row.at("EN")), "fine");
}

} // namespace
