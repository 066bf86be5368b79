/*
 * Joins a label with its value, or a number with its percent sign, using the spacing of the given
 * language; a language not named takes the plain form.
 */
#include "texts/Typography.h"

namespace Texts {

std::string LabelledValue(LanguageCode language, std::string_view label, std::string_view value) {
    std::string text(label);
    text += language == LanguageCode::FR ? "\u00a0: " : ": ";
    text += value;
    return text;
}

std::string Percent(LanguageCode language, int value) {
    const bool spaced = language == LanguageCode::FR || language == LanguageCode::ES ||
                        language == LanguageCode::RU || language == LanguageCode::DE;
    return std::to_string(value) + (spaced ? "\u00a0%" : "%");
}

} // namespace Texts
