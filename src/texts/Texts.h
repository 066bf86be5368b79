#pragma once

#include "texts/LanguageCode.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Texts {

// The game's text table: one map from text code to text per language column.
class Texts {
public:
    using TextMap = std::map<std::string, std::string, std::less<>>;
    using LanguageMap = std::map<LanguageCode, TextMap>;

    struct BuildResult;

    // No languages at all: every lookup gives the not-found fallback.
    Texts() = default;

    // Reads a whole table file. A table that breaks the file rules gives no Texts but a message
    // naming the file line and the rule, so a damaged file is reported instead of half-used.
    static BuildResult Build(std::string_view text);

    // Fallbacks: code + " Key Not Found" for a code (or a language) the table lacks,
    // "NoTextFound" for an empty text.
    std::string GetText(LanguageCode language, std::string_view textCode) const;

    bool HasLanguage(LanguageCode language) const { return texts_.contains(language); }
    const LanguageMap& AllTexts() const { return texts_; }

    // Every "<br>" marker becomes one CR LF line break.
    static std::string FormatText(std::string_view text);

    // The device reports its language as an English name, e.g. "Spanish" or
    // "English (United States)". Only the languages the game offers are recognised.
    static LanguageCode GetSystemLanguage(std::string_view deviceLanguageName);

private:
    explicit Texts(LanguageMap texts) : texts_(std::move(texts)) {}

    LanguageMap texts_;
};

struct Texts::BuildResult {
    std::optional<Texts> texts;     // set when the table is sound
    std::string error;              // set otherwise
    std::vector<std::string> notes; // what reading mended (cut or repaired cells), for the log

    explicit operator bool() const { return texts.has_value(); }
};

} // namespace Texts
