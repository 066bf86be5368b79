// Reads an arbitrary file as a saved match: anything read must be a match play could reach,
// and written out and read again it must come back unchanged.
#include "app/MatchFile.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<SavedMatch> match = MatchFromText(text, why);
    if (!match) {
        if (why.empty()) {
            std::fputs("match_fuzz: a file was refused without a reason\n", stderr);
            std::abort();
        }
        return 0;
    }
    if (!Incoherence(*match).empty()) {
        std::fputs("match_fuzz: a match play cannot reach was read\n", stderr);
        std::abort();
    }
    const std::optional<SavedMatch> again = MatchFromText(MatchToText(*match), why);
    if (!again || !(*again == *match)) {
        std::fprintf(stderr, "match_fuzz: a match changed when written and read again (%s)\n",
                     why.c_str());
        std::abort();
    }
    return 0;
}
