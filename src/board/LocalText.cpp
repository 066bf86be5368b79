/*
 * Looks texts up in the shared table, reading the table and its language afresh on each call, so a
 * changed language applies from the next lookup.
 */
#include "board/LocalText.h"
#include "texts/GameTextsContainer.h"
#include "texts/Typography.h"

Texts::LanguageCode CurrentLanguage() {
    const GameTextsContainer* table = GameTextsContainer::Instance;
    return table != nullptr && table->shownLanguage != nullptr ? *table->shownLanguage
                                                               : Texts::LanguageCode::EN;
}

std::string TextIn(Texts::LanguageCode language, const std::string& code,
                   const std::string& fallback) {
    const GameTextsContainer* table = GameTextsContainer::Instance;
    // The fallback stands in for a missing table only; with a table, its answer is returned as it
    // is.
    return table != nullptr ? table->texts_.GetText(language, code) : fallback;
}

std::string LocalText(const std::string& code) {
    return TextIn(CurrentLanguage(), code);
}

std::string LocalLabelled(const std::string& code, const std::string& value) {
    return Texts::LabelledValue(CurrentLanguage(), LocalText(code), value);
}
