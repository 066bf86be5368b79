#pragma once
// The text of a code in the current language.
#include <string>

std::string LocalText(const std::string& code);
