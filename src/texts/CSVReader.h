#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Texts {

// A cell after cleaning and typing: an integer, else a decimal number, else text.
using CellValue = std::variant<std::int32_t, float, std::string>;

// Column name to value; a column the line had no cell for is absent.
using Row = std::map<std::string, CellValue, std::less<>>;

class CSVReader {
public:
    // A comma followed by an even number of double quotes up to the end of the line, that is,
    // a comma outside any quoted stretch.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // Line breaks, the two-character forms tried first.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // Stripped from both ends of every cell.
    static constexpr char TRIM_CHARS = '"';

    struct NumberedRow {
        std::size_t line = 0; // 1-based line of the file, for messages
        Row row;
    };

    // A longer cell is cut here: no text of the game is near it, and laying out a page of
    // text without spaces would take seconds.
    static constexpr std::size_t MAX_CELL_CHARACTERS = 4096;

    // Cells the reader mended, for the log: how many and where the first one was.
    struct Mended {
        std::size_t cells = 0;
        std::size_t firstLine = 0;
        std::string firstColumn;
        void Add(std::size_t line, const std::string& column);
    };

    struct Table {
        std::vector<std::string> header; // names exactly as written
        std::vector<NumberedRow> rows;   // data lines in file order, skipped lines left out
        Mended invalidUtf8;              // bytes that are no UTF-8, each run now one U+FFFD
        Mended tooLong;                  // cells cut at MAX_CELL_CHARACTERS
    };

    // One row per data line, in file order.
    static std::vector<Row> Read(std::string_view text);
    // The same rows with their line numbers, plus the header.
    static Table ReadTable(std::string_view text);

    // The two splits run by hand rather than through std::regex: the look-ahead makes the regex
    // quadratic in a line's length and its recursive matcher can exhaust the stack on long lines.
    // Both keep empty pieces, so n separators always give n + 1 pieces.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Quotes off both ends, then every backslash removed.
    static std::string CleanCell(std::string_view cell);
    // Every maximal run of bytes that is no well-formed UTF-8 becomes one U+FFFD, as Unicode
    // recommends; a label would otherwise draw the raw bytes at whatever width they come out.
    static std::string ReplaceInvalidUtf8(std::string_view text);
    // The text's first `count` characters (code points of valid UTF-8).
    static std::string_view FirstCharacters(std::string_view text, std::size_t count);
    static CellValue TypeCell(std::string cell);
};

} // namespace Texts
