/*
 * Turns comma-separated text into typed rows. ReadTable splits the text into lines, takes the
 * first as the header and pairs the cells of later lines with the header names by position. Cells
 * pass through ReadCell, which cleans, repairs, shortens and then types them, and which records
 * repairs in the Table handed down by reference instead of failing. The two splits return views
 * into the caller's text, so that text must stay alive while they are used, whereas the finished
 * Table owns its strings.
 */
#include "texts/CSVReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <type_traits>

namespace Texts {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars takes no leading plus sign; a number may still be written with one.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that parsing refuses it; dropping it would let
    // the cell read as -5. A lone "+" stays too, and the size test keeps text[1] in range.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// Digits with an optional point and exponent; from_chars alone would also take "inf" and "nan",
// which are words a text may well be.
bool LooksDecimal(std::string_view text) {
    // For "-.5e3" the integer part is empty, the fraction gives the digit, and the exponent ends
    // at 5, the size, so it passes. "." has no digit and "1e" has no exponent digit, so both fail.
    std::size_t i = (!text.empty() && text.front() == '-') ? 1 : 0;
    const std::size_t intEnd = SkipDigits(text, i);
    std::size_t end = intEnd;
    bool digits = intEnd > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fracEnd = SkipDigits(text, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) {
        return false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) {
            ++exp;
        }
        const std::size_t expEnd = SkipDigits(text, exp);
        if (expEnd == exp) {
            return false;
        }
        end = expEnd;
    }
    return end == text.size();
}

template <typename Number> bool ParseWhole(std::string_view text, Number& out) {
#if !defined(__cpp_lib_to_chars)
    // A standard library without from_chars for decimals (the WebAssembly build's libc++):
    // strtof reads the same text in the "C" locale the game never changes.
    if constexpr (std::is_floating_point_v<Number>) {
        // strtof needs a terminating zero, which a view does not promise, hence the copy. errno is
        // cleared first because a successful call leaves an older error in place.
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        out = std::strtof(copy.c_str(), &end);
        return errno == 0 && !copy.empty() && end == copy.c_str() + copy.size();
    } else
#endif
    {
        const char* last = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), last, out);
        // Both tests are needed: from_chars reports success for "12abc" after reading 12, and only
        // the end pointer shows that text is left over.
        return ec == std::errc{} && ptr == last;
    }
}

std::vector<std::string> ReadHeader(std::string_view line) {
    std::vector<std::string> header;
    for (std::string_view name : CSVReader::SplitCells(line)) {
        // Copied out of the view so that the header does not depend on the caller's text.
        header.emplace_back(name);
    }
    return header;
}

// The length of the well-formed sequence that starts at `at`, or 0 when it is not one; then
// `bad` is how many bytes the maximal ill-formed part takes (at least one).
std::size_t SequenceAt(std::string_view text, std::size_t at, std::size_t& bad) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // Lead bytes 0x80 to 0xC1 and those above 0xF4 match no branch and keep length 0, since none
    // can start a well-formed sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    }
    bad = 1;
    if (length == 0) {
        return 0;
    }
    // `bad` grows with each byte that fits. For E2 82 41 the 82 fits and the 41 does not, so `bad`
    // is 2 and the caller resumes at the 41, which survives as a letter.
    for (std::size_t k = 1; k < length; ++k, ++bad) {
        const bool fits = at + k < text.size() && byte(at + k) >= (k == 1 ? low : 0x80) &&
                          byte(at + k) <= (k == 1 ? high : 0xBF);
        if (!fits) {
            return 0;
        }
    }
    return length;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

CellValue ReadCell(std::string_view raw, std::size_t line, const std::string& column,
                   CSVReader::Table& table) {
    std::string cell = CSVReader::CleanCell(raw);
    // Repair comes before the cut because FirstCharacters finds character borders by continuation
    // bytes, which is reliable only in valid UTF-8. Typing comes last, so it sees the text as it
    // will be stored.
    std::string valid = CSVReader::ReplaceInvalidUtf8(cell);
    if (valid != cell) {
        table.invalidUtf8.Add(line, column);
        cell = std::move(valid);
    }
    const std::string_view kept = CSVReader::FirstCharacters(cell, CSVReader::MAX_CELL_CHARACTERS);
    if (kept.size() < cell.size()) {
        table.tooLong.Add(line, column);
        cell.resize(kept.size());
    }
    return CSVReader::TypeCell(std::move(cell));
}

Row ReadRow(const std::vector<std::string_view>& cells, std::size_t line, CSVReader::Table& table) {
    Row row;
    // With three header names and two cells, the third column is left out of the row; cells beyond
    // the header are dropped.
    const std::size_t count = std::min(table.header.size(), cells.size());
    for (std::size_t j = 0; j < count; ++j) {
        // When a header name occurs twice, the later cell replaces the earlier one.
        row.insert_or_assign(table.header[j], ReadCell(cells[j], line, table.header[j], table));
    }
    return row;
}

} // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // Two different break characters count as one break, two equal ones as two. "a\r\n\nb"
        // therefore gives "a", "" and "b", which keeps line numbers right across blank lines.
        const bool pair =
            i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        lines.push_back(text.substr(start, i - start));
        i += pair ? 2 : 1;
        start = i;
    }
    // The rest is added even when empty, so the result has at least one line and ReadTable may
    // call front() on it.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // A comma splits when the quotes still ahead of it are even in number.
    std::size_t quotesAhead = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            // From here the count covers only quotes after position i. In a,"b,c",d the commas
            // have 2, 1 and 0 quotes ahead, so the middle one stays inside its cell.
            --quotesAhead;
        } else if (line[i] == ',' && quotesAhead % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::string CSVReader::CleanCell(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(TRIM_CHARS);
    // A cell that is empty or made of quotes alone ends here; past this point find_last_not_of is
    // sure to find a character.
    if (first == std::string_view::npos) {
        return {};
    }
    cell = cell.substr(first, cell.find_last_not_of(TRIM_CHARS) - first + 1);
    std::string cleaned;
    cleaned.reserve(cell.size());
    std::copy_if(cell.begin(), cell.end(), std::back_inserter(cleaned),
                 [](char c) { return c != '\\'; });
    return cleaned;
}

void CSVReader::Mended::Add(std::size_t line, const std::string& column) {
    // Only the first call stores a place; later ones just raise the count.
    if (cells++ == 0) {
        firstLine = line;
        firstColumn = column;
    }
}

std::string CSVReader::ReplaceInvalidUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        std::size_t bad = 1;
        if (const std::size_t length = SequenceAt(text, i, bad); length != 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // Both branches move on by at least one byte, so the loop ends. The replacement takes
            // three bytes, so the output can outgrow the reserved size.
            i += bad;
        }
    }
    return out;
}

std::string_view CSVReader::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are passed over uncounted, so the cut falls on the first byte of a
        // character. With count 2, "éab" is cut before the "b", after three bytes.
        if (!IsContinuation(text[i]) && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

CellValue CSVReader::TypeCell(std::string cell) {
    // Blanks and plus are dropped only for the number tests; a cell that stays text is returned
    // with them. "12" becomes an integer, "12.5" a float, and "3000000000" overflows the integer
    // and becomes a float.
    const std::string_view number = DropPlus(TrimBlanks(cell));
    std::int32_t integer = 0;
    if (ParseWhole(number, integer)) {
        return integer;
    }
    float decimal = 0.0F;
    // A number beyond float's range stays text rather than turning into an infinity.
    if (LooksDecimal(number) && ParseWhole(number, decimal)) {
        return decimal;
    }
    return cell;
}

CSVReader::Table CSVReader::ReadTable(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    Table table;
    table.header = ReadHeader(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        // Blank lines, a final line break and lines with no code carry no row.
        if (cells.front().empty()) {
            continue;
        }
        table.rows.push_back({i + 1, ReadRow(cells, i + 1, table)});
    }
    return table;
}

std::vector<Row> CSVReader::Read(std::string_view text) {
    Table table = ReadTable(text);
    std::vector<Row> rows;
    rows.reserve(table.rows.size());
    for (NumberedRow& numbered : table.rows) {
        rows.push_back(std::move(numbered.row));
    }
    return rows;
}

} // namespace Texts
