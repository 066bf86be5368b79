#pragma once
// The text of a code in the current language.
#include <string>

std::string LocalText(const std::string& code);
// The text of a code, a colon and a value, as the current language writes them.
std::string LocalLabelled(const std::string& code, const std::string& value);
