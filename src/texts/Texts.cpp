/*
 * Builds the per-language lookup maps from the table text and answers text queries from them.
 * Build first limits the line count, then has CSVReader parse the text, checks header and rows,
 * and only then copies one map per language. The checks return an error string, empty for success,
 * and the first error ends the build without texts. Their order matters because CellText reads
 * cells without testing them and relies on CheckRows having passed.
 */
#include "texts/Texts.h"

#include "texts/CSVReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Texts {

namespace {

constexpr std::string_view kFileName = "Texts.csv";
constexpr std::string_view kCodeColumn = "Code";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Junk in a damaged file should not turn into a megabyte-long message.
constexpr std::size_t kMaxQuoted = 40;
// The shipped table has under a hundred lines; a far longer one is damaged, and parsing it
// would hold up the start for many seconds.
constexpr std::size_t kMaxLines = 10000;

// Control bytes of a damaged file would garble the log line; they are shown as \xNN.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control bytes;
        // the conversion lets UTF-8 letters through. A line feed comes out as \x0A.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
        } else {
            out += c;
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    // The limit applies to the raw bytes, before escaping, so a quoted piece full of control bytes
    // can come out up to four times as long.
    if (text.size() <= kMaxQuoted) {
        return "\"" + Printable(text) + "\"";
    }
    return "\"" + Printable(text.substr(0, kMaxQuoted)) + "...\"";
}

std::string FileError(std::string_view what) {
    return std::string(kFileName) + ": " + std::string(what);
}

std::string LineError(std::size_t line, std::string_view what) {
    return std::string(kFileName) + " line " + std::to_string(line) + ": " + std::string(what);
}

std::string CheckFirstColumn(const std::vector<std::string>& header) {
    // front() is valid because splitting even an empty header line gives one cell. The comparison
    // is exact, so a quoted or padded name is refused.
    if (header.front() == kCodeColumn) {
        return {};
    }
    // Without this case the message would quote a name that looks correct, because the mark in
    // front of it is invisible.
    if (header.front().starts_with(kByteOrderMark)) {
        return LineError(1, "the file starts with a byte-order mark; save it as UTF-8 without one");
    }
    return LineError(1, "the first column is " + Quoted(header.front()) + ", it must be \"Code\"");
}

// Fills languages with the header's language columns in order; returns an error or nothing.
std::string ReadLanguages(const std::vector<std::string>& header,
                          std::vector<LanguageCode>& languages) {
    std::string error = CheckFirstColumn(header);
    if (!error.empty()) {
        return error;
    }
    for (std::size_t j = 1; j < header.size(); ++j) {
        const std::optional<LanguageCode> code = ParseLanguageCode(header[j]);
        if (!code) {
            return LineError(1, "column " + Quoted(header[j]) +
                                    " is not a language code (EN ES FR PT RU DE IT ID)");
        }
        // A row keeps one cell per column name, so a repeated language would already have lost one
        // of its two texts.
        if (std::find(languages.begin(), languages.end(), *code) != languages.end()) {
            return LineError(1, "column " + Quoted(header[j]) + " appears twice");
        }
        languages.push_back(*code);
    }
    if (languages.empty()) {
        return LineError(1, "the header has no language column");
    }
    return {};
}

std::string CheckCells(const std::vector<std::string>& header, const CSVReader::NumberedRow& row) {
    for (const std::string& column : header) {
        const auto cell = row.row.find(column);
        if (cell == row.row.end()) {
            return LineError(row.line, "cell " + Quoted(column) +
                                           " is missing; every line needs a cell in every column");
        }
        // TypeCell turns a cell such as "12" into a number, which CellText could not read as a
        // string. An empty cell is still a string and passes; GetText handles it later.
        if (!std::holds_alternative<std::string>(cell->second)) {
            return LineError(row.line, "cell " + Quoted(column) +
                                           " reads as a number; codes and texts must be words");
        }
    }
    return {};
}

// The row must have passed CheckCells: the find result is dereferenced untested, and std::get
// throws if the cell holds a number.
const std::string& CellText(const Row& row, std::string_view column) {
    return std::get<std::string>(row.find(column)->second);
}

std::string CheckRows(const CSVReader::Table& table) {
    if (table.rows.empty()) {
        return FileError("the table has no data line below the header");
    }
    // The keys are views of strings inside the table, which outlives this map and is not changed
    // meanwhile.
    std::map<std::string_view, std::size_t> firstLineOfCode;
    for (const CSVReader::NumberedRow& row : table.rows) {
        std::string error = CheckCells(table.header, row);
        if (!error.empty()) {
            return error;
        }
        const std::string& code = CellText(row.row, kCodeColumn);
        const auto [seen, added] = firstLineOfCode.emplace(code, row.line);
        if (!added) {
            return LineError(row.line, "code " + Quoted(code) + " repeats line " +
                                           std::to_string(seen->second) +
                                           "; every code must be unique");
        }
    }
    return {};
}

Texts::TextMap LanguageColumn(const CSVReader::Table& table, LanguageCode language) {
    const std::string_view column = LanguageName(language);
    Texts::TextMap texts;
    for (const CSVReader::NumberedRow& row : table.rows) {
        // CheckRows has ruled out repeated codes, so emplace drops no text here. Both strings are
        // copied, and the map does not depend on the table.
        texts.emplace(CellText(row.row, kCodeColumn), CellText(row.row, column));
    }
    return texts;
}

// The number of the first line past the limit, or 0 when the text is short enough.
std::size_t LineOverLimit(std::string_view text) {
    std::size_t lines = 1;
    // A line feed at the very end opens no further line: "a\nb\n" counts as 2.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('\n', at + 1)) {
        if (++lines > kMaxLines) {
            return lines;
        }
    }
    return 0;
}

void AddNote(const CSVReader::Mended& mended, std::string_view what,
             std::vector<std::string>& notes) {
    if (mended.cells == 0) {
        return;
    }
    // The message already names the first cell, so the suffix counts only the others: nothing for
    // 1 cell, "1 more cell" for 2, "4 more cells" for 5.
    const std::string more = mended.cells == 1 ? ""
                             : mended.cells == 2
                                 ? " (and 1 more cell)"
                                 : " (and " + std::to_string(mended.cells - 1) + " more cells)";
    notes.push_back(LineError(mended.firstLine, "cell " + Quoted(mended.firstColumn) + " " +
                                                    std::string(what) + more));
}

std::vector<std::string> Notes(const CSVReader::Table& table) {
    std::vector<std::string> notes;
    AddNote(table.invalidUtf8, "holds bytes that are not UTF-8; each run shows as U+FFFD", notes);
    AddNote(table.tooLong,
            "is longer than " + std::to_string(CSVReader::MAX_CELL_CHARACTERS) +
                " characters; cut there",
            notes);
    return notes;
}

} // namespace

Texts::BuildResult Texts::Build(std::string_view text) {
    // Checked before ReadTable so that an overlong text costs only a scan up to the limit.
    if (const std::size_t line = LineOverLimit(text); line != 0) {
        return {std::nullopt,
                LineError(line, "the table is longer than " + std::to_string(kMaxLines) + " lines"),
                {}};
    }
    const CSVReader::Table table = CSVReader::ReadTable(text);
    std::vector<LanguageCode> languages;
    std::string error = ReadLanguages(table.header, languages);
    // Rows are checked only under a valid header, since CheckRows looks up the code column by
    // name.
    if (error.empty()) {
        error = CheckRows(table);
    }
    if (!error.empty()) {
        // The notes go along with the error, so the caller can report repaired cells even for a
        // refused table.
        return {std::nullopt, std::move(error), Notes(table)};
    }
    LanguageMap texts;
    for (LanguageCode language : languages) {
        texts.emplace(language, LanguageColumn(table, language));
    }
    return {Texts(std::move(texts)), {}, Notes(table)};
}

std::string Texts::GetText(LanguageCode language, std::string_view textCode) const {
    const auto column = texts_.find(language);
    // An absent language and an absent code give the same answer, the code followed by " Key Not
    // Found". In an empty table every lookup ends here.
    if (column == texts_.end()) {
        return std::string(textCode) + " Key Not Found";
    }
    const auto entry = column->second.find(textCode);
    if (entry == column->second.end()) {
        return std::string(textCode) + " Key Not Found";
    }
    // A code that exists with an empty text gets its own answer, so a gap in a translation can be
    // told from an unknown code.
    if (entry->second.empty()) {
        return "NoTextFound";
    }
    return entry->second;
}

std::string Texts::FormatText(std::string_view text) {
    constexpr std::string_view marker = "<br>";
    std::string formatted;
    formatted.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, start)) {
        formatted.append(text.substr(start, at - start)).append("\r\n");
        // The search resumes behind the marker. For "a<br>b" the loop adds "a" and a line break
        // and sets start to 5; the tail "b" follows after the loop. Text without a marker is all
        // tail.
        start = at + marker.size();
    }
    formatted.append(text.substr(start));
    return formatted;
}

LanguageCode Texts::GetSystemLanguage(std::string_view deviceLanguageName) {
    // The first name found decides, in this order.
    constexpr std::array<std::pair<std::string_view, LanguageCode>, 4> kDeviceNames{{
        {"Spanish", LanguageCode::ES},
        {"French", LanguageCode::FR},
        {"Portuguese", LanguageCode::PT},
        {"Italian", LanguageCode::IT},
    }};
    for (const auto& [name, code] : kDeviceNames) {
        // A name also matches inside a longer device string. An empty string, or one with none of
        // the four names, falls through to English.
        if (deviceLanguageName.find(name) != std::string_view::npos) {
            return code;
        }
    }
    return LanguageCode::EN;
}

} // namespace Texts
