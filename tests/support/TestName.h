#pragma once
// A case's name as GoogleTest takes it in a test's name: letters and digits, the rest '_'.
#include <cctype>
#include <string>

namespace testing_support {

inline std::string AsTestName(std::string name) {
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

} // namespace testing_support
