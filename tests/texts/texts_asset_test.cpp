/*
 * Checks the game's CSV table of texts as data: its header, languages, codes, translations and the
 * way its cells are written. ReadAsset loads the bytes from TEXTS_CSV_PATH, and BuildAsset passes
 * them through Texts::Build for the tests that look texts up by language and code. The test of the
 * cells' form works on the raw bytes through CSVReader instead, because there the quotes and line
 * numbers still stand as in the file. Each test reads the file anew, so they share nothing but the
 * constant lists and can run in any order.
 */
#include "texts/CSVReader.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Texts::LanguageCode;

// Compared with the whole first line, so the order of the columns counts too. A new language needs
// a change here and in kLanguages.
constexpr std::string_view kHeader = "Code,EN,ES,FR,PT,RU,DE,IT,ID";

// The same languages as in kHeader; the tests that loop over this list check no others.
constexpr LanguageCode kLanguages[] = {LanguageCode::EN, LanguageCode::ES, LanguageCode::FR,
                                       LanguageCode::PT, LanguageCode::RU, LanguageCode::DE,
                                       LanguageCode::IT, LanguageCode::ID};

// Codes asked for by the game's code and its scenes.
constexpr std::string_view kRequiredCodes[] = {
    "round",
    "rivalScore",
    "myScore",
    "total",
    "pipsLeft",
    "endPoints",
    "pickOne",
    "IApick",
    "roundWon",
    "roundLost",
    "continue",
    "restart",
    "home",
    "matchWon",
    "matchLost",
    "finalScore",
    "diamondsEarned",
    "roundPoints",
    "you",
    "rival",
    "options",
    "sound",
    "themes",
    "back",
    "close",
    "howToPlay",
    "rateTitle",
    "rateMessage",
    "yes",
    "no",
    "noMoves",
    "yourTurn",
    "rivalTurn",
    "title",
    "playPictures",
    "playPips",
    "pictures",
    "pips",
    "shop",
    "settings",
    "rate",
    "moreGames",
    "version",
    "chooseMode",
    "classic",
    "block",
    "fives",
    "next",
    "previous",
    "selected",
    "owned",
    "notEnough",
    "diamonds",
    "loading",
    "internalTest",
    "progressNotKept",
    "notKept_unreadable",
    "notKept_inUse",
    "notKept_noFolder",
    "notKept_noLastingStorage",
    "progressNotSaved",
    "saveFailed_noSpace",
    "saveFailed_notAllowed",
    "saveFailed_tooManyFiles",
    "saveFailed_folderGone",
    "saveFailed_other",
    "savingBack",
    "savingBack_detail",
    "on",
    "off",
    "tuto_Classic_1",
    "tuto_Classic_2",
    "tuto_Classic_3",
    "tuto_Classic_4",
    "tuto_Classic_5",
    "tuto_Classic_6",
    "tuto_Block_1",
    "tuto_Block_2",
    "tuto_Block_3",
    "tuto_Block_4",
    "tuto_Block_5",
    "tuto_Fives_1",
    "tuto_Fives_2",
    "tuto_Fives_3",
    "tuto_Fives_4",
    "tuto_Fives_5",
    "tuto_Fives_6",
};

// Words that are the same in English and some other language the table carries, and the dash
// that stands for a value not there yet.
const std::set<std::string, std::less<>> kSharedWords = {"Total",   "Rival",  "Options",
                                                         "Version", "Normal", "\u2013"};

// Opened as binary so that line ends and odd bytes arrive exactly as stored. The check is an
// EXPECT because GoogleTest's ASSERT macros need a function returning void; if the file cannot be
// opened, an empty string is returned and the test goes on, already failed.
std::string ReadAsset() {
    std::ifstream file(TEXTS_CSV_PATH, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << TEXTS_CSV_PATH;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A table that Build refuses fails the test with Build's own error, and an empty Texts is returned
// so that the result is not dereferenced without a table.
Texts::Texts BuildAsset() {
    Texts::Texts::BuildResult result = Texts::Texts::Build(ReadAsset());
    EXPECT_TRUE(result) << result.error;
    return result ? *result.texts : Texts::Texts();
}

// Reads the length from the lead byte's top bits: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is
// 0xE, so three. Returns 0 for a byte that cannot start a sequence, such as the continuation byte
// 0x80 or 0xFF.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    return (lead >> 3) == 0x1E ? 4 : 0;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        // Length 0 must end the check here, or `i` would never advance. The second test stops a
        // sequence cut off at the end of the cell from being read past it.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // A continuation byte has the top bits 10, so shifted by 6 it gives 2: in C3 A9 ("é")
            // the second byte passes, in C3 41 it does not.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(TextsAsset, HasTheHeaderAndEveryLanguage) {
    const std::string raw = ReadAsset();
    // Cutting at the first CR or LF makes the check work with either kind of line end. Being an
    // ASSERT, it ends the test before the columns are looked up.
    ASSERT_EQ(raw.substr(0, raw.find_first_of("\r\n")), kHeader);
    const Texts::Texts texts = BuildAsset();
    for (LanguageCode language : kLanguages) {
        EXPECT_TRUE(texts.HasLanguage(language)) << Texts::LanguageName(language);
    }
}

TEST(TextsAsset, HasEveryCodeInEveryLanguage) {
    const Texts::Texts texts = BuildAsset();
    for (std::string_view code : kRequiredCodes) {
        for (LanguageCode language : kLanguages) {
            const std::string text = texts.GetText(language, code);
            // GetText reports a failed lookup through the text it returns, not through an error,
            // so the two fallback texts are what has to be ruled out.
            EXPECT_NE(text, std::string(code) + " Key Not Found")
                << Texts::LanguageName(language) << " " << code;
            EXPECT_NE(text, "NoTextFound") << Texts::LanguageName(language) << " " << code;
        }
    }
}

// A language's own name ("lang_" and its code) is written the same in every column: the
// language choice lists each language as its speakers write it.
bool IsLanguageName(const std::string& code) {
    // The prefix is tested first, so substr(5) stays in range: "lang_ES" leaves "ES". A "lang_"
    // code whose rest is no language is treated like any other text and must be translated.
    return code.starts_with("lang_") && Texts::ParseLanguageCode(code.substr(5)).has_value();
}

TEST(TextsAsset, OtherLanguagesAreTranslated) {
    const Texts::Texts texts = BuildAsset();
    const Texts::Texts::TextMap& english = texts.AllTexts().at(LanguageCode::EN);
    for (const auto& [language, column] : texts.AllTexts()) {
        if (language == LanguageCode::EN) {
            continue;
        }
        for (const auto& [code, text] : column) {
            // The exemption goes by the text, not by the code: a word in kSharedWords may match
            // English under whichever code it appears, so a word added there loosens the check for
            // the whole table.
            if (!kSharedWords.contains(text) && !IsLanguageName(code)) {
                // Looked up with at(), so a code that English lacks ends the test with an
                // exception.
                EXPECT_NE(text, english.at(code)) << Texts::LanguageName(language) << " " << code;
            }
        }
    }
}

TEST(TextsAsset, EachLanguageHasItsOwnNameTheSameInEveryColumn) {
    const Texts::Texts texts = BuildAsset();
    const Texts::Texts::TextMap& english = texts.AllTexts().at(LanguageCode::EN);
    for (const auto& [language, column] : texts.AllTexts()) {
        // Built from the column's own language and then compared across all columns: for ES,
        // "lang_ES" must read the same under EN, FR and the rest.
        const std::string code = "lang_" + std::string(Texts::LanguageName(language));
        // Stops the test with the code's name before at() below would throw without saying which
        // one it was.
        ASSERT_TRUE(english.contains(code)) << code;
        for (const auto& [other, otherColumn] : texts.AllTexts()) {
            EXPECT_EQ(otherColumn.at(code), english.at(code))
                << code << " in " << Texts::LanguageName(other);
        }
    }
}

TEST(TextsAsset, CellsAreWrittenCleanly) {
    const std::string raw = ReadAsset();
    // The lines and cells are views, not copies, so `raw` has to stay alive and unchanged for as
    // long as they are used.
    const std::vector<std::string_view> lines = Texts::CSVReader::SplitLines(raw);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        for (std::string_view cell : Texts::CSVReader::SplitCells(lines[n])) {
            SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + std::string(cell));
            EXPECT_TRUE(IsValidUtf8(cell));
            EXPECT_EQ(cell.find('\\'), std::string_view::npos);
            // One pair of quotes around a whole cell, and none inside: quotes inside a cell are
            // kept as written, so CSV-style doubling would show on screen.
            if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
                // The size test above keeps a cell that is a single quote mark from counting as a
                // pair; it stays whole and fails the next check.
                cell = cell.substr(1, cell.size() - 2);
            }
            EXPECT_EQ(cell.find('"'), std::string_view::npos);
            // Runs after the outer quotes are gone, so a space just inside them is caught as well.
            EXPECT_FALSE(!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
        }
    }
}

// French sets a space before "!", "?", ":" and ";"; a no-break one keeps the mark from being
// carried alone onto the next line when a label wraps.
TEST(TextsAsset, FrenchKeepsItsPunctuationWithTheWordBeforeIt) {
    const Texts::Texts texts = BuildAsset();
    constexpr std::string_view kNoBreakSpace = "\u00a0";
    for (const auto& [code, text] : texts.AllTexts().at(LanguageCode::FR)) {
        for (std::size_t i = text.find_first_of("!?:;"); i != std::string::npos;
             i = text.find_first_of("!?:;", i + 1)) {
            // The no-break space is two bytes in UTF-8 and the positions are bytes. In "Oui",
            // no-break space, "!", the mark is at 5 and bytes 3 and 4 are compared. The first
            // condition keeps the subtraction from wrapping below zero when the mark stands at 0
            // or 1.
            const bool spaced =
                i >= kNoBreakSpace.size() &&
                std::string_view(text).substr(i - kNoBreakSpace.size(), kNoBreakSpace.size()) ==
                    kNoBreakSpace;
            EXPECT_TRUE(spaced) << code << ": " << text.substr(0, i + 1);
        }
    }
}

} // namespace
