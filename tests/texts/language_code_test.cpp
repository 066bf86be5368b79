/*
 * Pins the number and the name of every language code and checks that turning a code into its name
 * and back gives the same code, while unknown names and numbers give an empty result.
 */
#include "texts/LanguageCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

using Texts::LanguageCode;

struct NamedCode {
    LanguageCode code;
    std::int32_t value;
    std::string_view name;
};

// A language added to the enumeration needs an entry here, and the first number past the end,
// tested below, moves with it.
constexpr NamedCode kCodes[] = {
    {LanguageCode::EN, 0, "EN"}, {LanguageCode::ES, 1, "ES"}, {LanguageCode::FR, 2, "FR"},
    {LanguageCode::PT, 3, "PT"}, {LanguageCode::RU, 4, "RU"}, {LanguageCode::DE, 5, "DE"},
    {LanguageCode::IT, 6, "IT"}, {LanguageCode::ID, 7, "ID"},
};

TEST(LanguageCode, NamesAndValuesRoundTrip) {
    for (const NamedCode& entry : kCodes) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(static_cast<std::int32_t>(entry.code), entry.value);
        EXPECT_EQ(Texts::LanguageName(entry.code), entry.name);
        EXPECT_EQ(Texts::ParseLanguageCode(entry.name), entry.code);
    }
}

TEST(LanguageCode, ParseRejectsAnythingButAnExactName) {
    // Each name misses by one thing, such as case, a space, quotes or an extra letter, so any
    // trimming or case folding in the parser would show up.
    for (std::string_view name : {"", "en", "Es", " EN", "EN ", "\"EN\"", "XX", "ENG", "Code"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Texts::ParseLanguageCode(name).has_value());
    }
}

TEST(LanguageCode, ValueOutsideTheEnumerationHasNoName) {
    // 8 is one past ID and -1 one before EN, the nearest values outside the range.
    EXPECT_TRUE(Texts::LanguageName(static_cast<LanguageCode>(8)).empty());
    EXPECT_TRUE(Texts::LanguageName(static_cast<LanguageCode>(-1)).empty());
}

} // namespace
