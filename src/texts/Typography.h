#pragma once
// How a language sets the pieces the game joins into one text.
#include "texts/LanguageCode.h"
#include <string>
#include <string_view>

namespace Texts {

// "Total: 12": a label, a colon and a value. French puts a no-break space before the colon,
// which also keeps the colon from starting a line of its own.
std::string LabelledValue(LanguageCode language, std::string_view label, std::string_view value);

// "57%": French, Spanish, Russian and German set a no-break space between the number and the
// sign; English, Portuguese, Italian and Indonesian write them together.
std::string Percent(LanguageCode language, int value);

} // namespace Texts
