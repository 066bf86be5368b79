#pragma once
// The text table as every component reads it: the one place that looks a code up in the
// language the settings' owner keeps.
#include "texts/LanguageCode.h"
#include <string>

// The language texts are shown in; English before the settings' owner has woken.
Texts::LanguageCode CurrentLanguage();
// The text of a code in `language`, or `fallback` while there is no text table.
std::string TextIn(Texts::LanguageCode language, const std::string& code,
                   const std::string& fallback = {});
// The text of a code in the current language.
std::string LocalText(const std::string& code);
// The text of a code, a colon and a value, as the current language writes them.
std::string LocalLabelled(const std::string& code, const std::string& value);
