#include "texts/Typography.h"

namespace Texts {

std::string LabelledValue(LanguageCode language, std::string_view label, std::string_view value) {
    std::string text(label);
    text += language == LanguageCode::FR ? "\u00a0: " : ": ";
    text += value;
    return text;
}

} // namespace Texts
