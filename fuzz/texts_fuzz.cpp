// Feeds arbitrary bytes to the text table reader: it must either build a table or explain why
// not, and a built table must answer every lookup without failing.
#include "texts/CSVReader.h"
#include "texts/Texts.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckTable(const Texts::Texts& texts) {
    for (const auto& [language, column] : texts.AllTexts()) {
        for (const auto& [code, text] : column) {
            if (texts.GetText(language, code).empty()) {
                std::abort(); // a stored code always gives its text or a fallback
            }
            (void)Texts::Texts::FormatText(text);
        }
        (void)texts.GetText(language, "\x01 no such code");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Texts::CSVReader::Read(text);
    const Texts::Texts::BuildResult result = Texts::Texts::Build(text);
    if (result) {
        CheckTable(*result.texts);
    } else if (result.error.empty()) {
        std::abort(); // a refused table must say why
    }
    (void)Texts::Texts::GetSystemLanguage(text);
    return 0;
}
