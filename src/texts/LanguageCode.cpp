/*
 * Converts between language codes and their names by searching one shared table in both
 * directions, so the two conversions cannot disagree.
 */
#include "texts/LanguageCode.h"

#include <array>
#include <utility>

namespace Texts {

namespace {

// A new enumerator needs an entry here and a matching array size; without one LanguageName returns
// an empty view and ParseLanguageCode never yields it.
constexpr std::array<std::pair<LanguageCode, std::string_view>, 8> kNames{{
    {LanguageCode::EN, "EN"},
    {LanguageCode::ES, "ES"},
    {LanguageCode::FR, "FR"},
    {LanguageCode::PT, "PT"},
    {LanguageCode::RU, "RU"},
    {LanguageCode::DE, "DE"},
    {LanguageCode::IT, "IT"},
    {LanguageCode::ID, "ID"},
}};

} // namespace

std::string_view LanguageName(LanguageCode language) {
    for (const auto& [code, name] : kNames) {
        if (code == language) {
            return name;
        }
    }
    // A value read from damaged storage and cast blindly has no name.
    return {};
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
    for (const auto& [code, codeName] : kNames) {
        if (codeName == name) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace Texts
