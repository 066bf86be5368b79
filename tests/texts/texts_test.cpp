/*
 * Tests the text table and its helpers on small tables written in the tests themselves, with no
 * file and no running game. Texts::Build turns CSV text into either a table or an error message,
 * plus notes on cells it had to mend; lookups on a built table then give a text or a fallback.
 * Separate groups cover line-break markers, the device's language, and the spacing around colons
 * and percent signs. Error messages are mostly compared whole, so a change of wording in the
 * builder has to be repeated here.
 */
#include "texts/CSVReader.h"
#include "texts/Texts.h"
#include "texts/Typography.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

using Texts::LanguageCode;

// For tables that are meant to be good: a failure is reported with the builder's message, and the
// test goes on with an empty table.
Texts::Texts BuildOrFail(std::string_view text) {
    Texts::Texts::BuildResult result = Texts::Texts::Build(text);
    EXPECT_TRUE(result) << result.error;
    return result ? *result.texts : Texts::Texts();
}

struct LookupCase {
    LanguageCode language;
    std::string_view code;
    std::string_view text;
};

TEST(TextsLookup, GivesTheTextOrAFallback) {
    // The last line has no line ending, and its closing comma still opens an empty ES cell.
    // Without that comma the cell would be missing and the whole table refused.
    const Texts::Texts texts = BuildOrFail("Code,EN,ES\n"
                                           "a,x,y\n"
                                           "empty,,\n"
                                           "comma,\"one, two\",uno\n"
                                           "endsEmpty,z,");
    // An absent code and an absent column give the same fallback, built from the code, while a
    // cell that is present but empty gives "NoTextFound". Codes are case-sensitive, and quotes
    // around a cell let it hold a comma.
    const LookupCase cases[] = {
        {LanguageCode::ES, "a", "y"},
        {LanguageCode::EN, "a", "x"},
        {LanguageCode::EN, "b", "b Key Not Found"},
        {LanguageCode::EN, "", " Key Not Found"},
        {LanguageCode::EN, "A", "A Key Not Found"},
        {LanguageCode::EN, "empty", "NoTextFound"},
        {LanguageCode::ES, "empty", "NoTextFound"},
        {LanguageCode::EN, "comma", "one, two"},
        {LanguageCode::ES, "endsEmpty", "NoTextFound"},
        {LanguageCode::RU, "a", "a Key Not Found"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(Texts::LanguageName(c.language)) + " " + std::string(c.code));
        EXPECT_EQ(texts.GetText(c.language, c.code), c.text);
    }
    EXPECT_TRUE(texts.HasLanguage(LanguageCode::ES));
    EXPECT_FALSE(texts.HasLanguage(LanguageCode::RU));
}

TEST(TextsLookup, EmptyTableHasNoLanguageAndFallsBack) {
    const Texts::Texts texts;
    EXPECT_TRUE(texts.AllTexts().empty());
    EXPECT_EQ(texts.GetText(LanguageCode::EN, "round"), "round Key Not Found");
}

TEST(TextsLookup, SkippedLinesAddNoCode) {
    const Texts::Texts texts = BuildOrFail("Code,EN\r\n,ghost\r\n\r\na,x\r\n");
    ASSERT_TRUE(texts.HasLanguage(LanguageCode::EN));
    // Neither the blank line nor the line with an empty code may add an entry, so "ghost" can't be
    // reached under an empty code.
    EXPECT_EQ(texts.AllTexts().at(LanguageCode::EN).size(), 1U);
    EXPECT_EQ(texts.GetText(LanguageCode::EN, "a"), "x");
}

// The unnamed namespace keeps this apart from the class of the same name in the engine's text
// tests, even if both are linked into one program.
struct BrokenTable {
    std::string_view rule;
    std::string text;
    std::string_view error;
};

TEST(TextsBuild, BrokenTableNamesLineAndRule) {
    const BrokenTable cases[] = {
        {"empty file", "", R"(Texts.csv line 1: the first column is "", it must be "Code")"},
        {"no data line", "Code,EN", "Texts.csv: the table has no data line below the header"},
        {"only skipped lines", "Code,EN\n\n,x\n",
         "Texts.csv: the table has no data line below the header"},
        {"first column not Code", "Key,EN\na,x",
         R"(Texts.csv line 1: the first column is "Key", it must be "Code")"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Code,EN\na,x",
         "Texts.csv line 1: the file starts with a byte-order mark; save it as UTF-8 without one"},
        {"unknown column", "Code,EN,Notes\na,x,y",
         R"(Texts.csv line 1: column "Notes" is not a language code (EN ES FR PT RU DE IT ID))"},
        {"lower-case column", "Code,EN,es\na,x,y",
         R"(Texts.csv line 1: column "es" is not a language code (EN ES FR PT RU DE IT ID))"},
        {"quoted column", "Code,\"EN\"\na,x",
         R"(Texts.csv line 1: column ""EN"" is not a language code (EN ES FR PT RU DE IT ID))"},
        {"repeated column", "Code,EN,ES,EN\na,x,y,z",
         R"(Texts.csv line 1: column "EN" appears twice)"},
        {"no language column", "Code\na", "Texts.csv line 1: the header has no language column"},
        {"first data line short", "Code,EN,ES\na,x\nb,x,y",
         R"(Texts.csv line 2: cell "ES" is missing; every line needs a cell in every column)"},
        {"later line short", "Code,EN,ES\na,x,y\n\nb,x",
         R"(Texts.csv line 4: cell "ES" is missing; every line needs a cell in every column)"},
        {"integer text", "Code,EN\r\na,x\r\nb,5",
         R"(Texts.csv line 3: cell "EN" reads as a number; codes and texts must be words)"},
        {"decimal text", "Code,EN\na,1.5",
         R"(Texts.csv line 2: cell "EN" reads as a number; codes and texts must be words)"},
        {"numeric code", "Code,EN\n7,x",
         R"(Texts.csv line 2: cell "Code" reads as a number; codes and texts must be words)"},
        {"repeated code", "Code,EN\na,x\rb,y\ra,z",
         R"(Texts.csv line 4: code "a" repeats line 2; every code must be unique)"},
    };
    for (const BrokenTable& c : cases) {
        SCOPED_TRACE(c.rule);
        const Texts::Texts::BuildResult result = Texts::Texts::Build(c.text);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(TextsBuild, MendedCellsAreNamedForTheLogAndTheTableStillBuilds) {
    const std::string text = "Code,EN\na,ok\nb,\xFF\nc,\xFE\nd," +
                             std::string(Texts::CSVReader::MAX_CELL_CHARACTERS + 1, 'w') + "\n";
    const Texts::Texts::BuildResult result = Texts::Texts::Build(text);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{
                  R"(Texts.csv line 3: cell "EN" holds bytes that are not UTF-8; each run shows )"
                  R"(as U+FFFD (and 1 more cell))",
                  R"(Texts.csv line 5: cell "EN" is longer than 4096 characters; cut there)"}));
    EXPECT_EQ(result.texts->GetText(LanguageCode::EN, "b"), "\xEF\xBF\xBD");
    EXPECT_EQ(Texts::Texts::Build("Code,EN\na,x").notes, std::vector<std::string>{});
}

TEST(TextsBuild, HugeJunkHeaderGivesAShortMessage) {
    // About a million characters as a column name. The message for an unknown column quotes the
    // name, so it has to be shortened to stay under the limit below.
    const std::string text = "Code," + std::string(1 << 20, 'Z') + "\na,x";
    const Texts::Texts::BuildResult result = Texts::Texts::Build(text);
    EXPECT_FALSE(result);
    EXPECT_LT(result.error.size(), 200U);
}

TEST(TextsBuild, BinaryJunkNeverCrashesAndAlwaysExplainsFailure) {
    // A fixed seed, so a failing table comes back on the next run with the same standard library.
    std::mt19937 random(7U);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 400);
    const std::string validHead = "Code,EN\na,x\n";
    for (int i = 0; i < 300; ++i) {
        // The length may be 0, so the empty text is among the possible inputs.
        std::string junk(length(random), '\0');
        for (char& c : junk) {
            c = static_cast<char>(byte(random));
        }
        // Junk alone is nearly certain to fail at the header. Behind a valid head it gets as far
        // as the data lines, so the two together reach both parts of the builder.
        for (const std::string& text : {junk, validHead + junk}) {
            const Texts::Texts::BuildResult result = Texts::Texts::Build(text);
            // Exactly one of a table and a message.
            EXPECT_NE(result.texts.has_value(), !result.error.empty());
            if (result) {
                // Junk can't have replaced the head's line, as a second line with the code "a"
                // makes the build fail.
                EXPECT_EQ(result.texts->GetText(LanguageCode::EN, "a"), "x");
            }
        }
    }
}

struct FormatCase {
    std::string_view text;
    std::string_view formatted;
};

TEST(TextsFormat, EveryBreakMarkerBecomesCrLf) {
    // Only the exact lower-case marker counts; unfinished, upper-case and self-closing forms stay
    // as text. In "<<br>>" the inner four characters are replaced and the outer brackets remain.
    const FormatCase cases[] = {
        {"first<br>second<br>third", "first\r\nsecond\r\nthird"},
        {"<br><br>", "\r\n\r\n"},
        {"<br>edge<br>", "\r\nedge\r\n"},
        {"no marker", "no marker"},
        {"", ""},
        {"<br", "<br"},
        {"<BR>", "<BR>"},
        {"<<br>>", "<\r\n>"},
        {"<br/>", "<br/>"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Texts::Texts::FormatText(c.text), c.formatted);
    }
}

struct DeviceCase {
    std::string_view deviceLanguage;
    LanguageCode language;
};

TEST(TextsSystemLanguage, MapsOfferedLanguagesAndDefaultsToEnglish) {
    // A region in brackets doesn't matter, but case does. German, Russian and Indonesian have
    // language codes and still give English, so being in the enumeration isn't enough to be chosen
    // from the device.
    const DeviceCase cases[] = {
        {"Spanish", LanguageCode::ES},          {"French", LanguageCode::FR},
        {"Portuguese", LanguageCode::PT},       {"Italian", LanguageCode::IT},
        {"German", LanguageCode::EN},           {"Russian", LanguageCode::EN},
        {"Indonesian", LanguageCode::EN},       {"English (United States)", LanguageCode::EN},
        {"Spanish (Mexico)", LanguageCode::ES}, {"Portuguese (Brazil)", LanguageCode::PT},
        {"spanish", LanguageCode::EN},          {"", LanguageCode::EN},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.deviceLanguage);
        EXPECT_EQ(Texts::Texts::GetSystemLanguage(c.deviceLanguage), c.language);
    }
}

} // namespace

TEST(TextsTypography, AColonIsSetTheWayEachLanguageSetsIt) {
    using Texts::LanguageCode;
    // French alone puts a no-break space before the colon; in all four cases an ordinary space
    // follows it.
    struct Case {
        LanguageCode language;
        const char* label;
        const char* expected;
    } cases[] = {
        {LanguageCode::EN, "You", "You: 92"},
        {LanguageCode::PT, "Você", "Você: 92"},
        {LanguageCode::RU, "Вы", "Вы: 92"},
        {LanguageCode::FR, "Vous", "Vous\u00a0: 92"}, // no break before the colon
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts::LabelledValue(c.language, c.label, "92"), c.expected);
    }
}

TEST(TextsTypography, APercentageIsSetTheWayEachLanguageSetsIt) {
    using Texts::LanguageCode;
    // Spanish, German and Russian join French here, though Russian sets its colon without a space.
    // The two rules are separate, so one list of languages can't serve both.
    struct Case {
        LanguageCode language;
        const char* expected;
    } cases[] = {
        {LanguageCode::EN, "57%"},       {LanguageCode::PT, "57%"},
        {LanguageCode::IT, "57%"},       {LanguageCode::ID, "57%"},
        {LanguageCode::FR, "57\u00a0%"}, {LanguageCode::ES, "57\u00a0%"},
        {LanguageCode::DE, "57\u00a0%"}, {LanguageCode::RU, "57\u00a0%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts::Percent(c.language, 57), c.expected) << Texts::LanguageName(c.language);
    }
}
