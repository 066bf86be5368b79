#pragma once
// The JSON objects of a text, one a line (a trace, a writer's output); lines that are not JSON
// are passed over.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (nlohmann::json j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded()) {
            lines.push_back(std::move(j));
        }
    }
    return lines;
}

} // namespace testing_support
