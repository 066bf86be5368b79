#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Texts {

// The values are stored in the saved state by name, but keep the numbers stable anyway.
enum class LanguageCode : std::int32_t {
    EN = 0,
    ES = 1,
    FR = 2,
    PT = 3,
    RU = 4,
    DE = 5,
    IT = 6,
    ID = 7,
};

// The name is both the column header in the text table and the stored form of a language.
std::string_view LanguageName(LanguageCode language);

// Exact, case-sensitive match on a language name; anything else is not a language.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);

} // namespace Texts
