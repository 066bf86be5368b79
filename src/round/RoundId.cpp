/*
 * Folds a round's rules, number and stock into one 64-bit hash, and turns that hash into
 * fixed-width text and back. The order of the Mix calls is part of the name: moving one or adding
 * a field would rename rounds already counted.
 */
#include "round/RoundId.h"

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::size_t kDigits = 16;

// Each number as four bytes, low first, so the name does not depend on the machine.
void Mix(uint64_t& hash, int32_t value) {
    // As an unsigned value the number shifts in zeros, and a negative one still gives the same
    // four bytes everywhere.
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i, bits >>= 8) {
        hash = (hash ^ (bits & 0xFF)) * kFnvPrime;
    }
}

} // namespace

uint64_t RoundId(const SavedMatch& m) {
    uint64_t hash = kFnvOffset;
    Mix(hash, static_cast<int32_t>(m.round.mode));
    Mix(hash, static_cast<int32_t>(m.level));
    Mix(hash, m.target);
    Mix(hash, m.round.round);
    // Only the tile of each slot is hashed, so drawing from the stock leaves the name as it was.
    for (const StockTile& slot : m.round.stock) {
        Mix(hash, slot.tile[0]);
        Mix(hash, slot.tile[1]);
    }
    return hash;
}

std::string RoundIdText(uint64_t id) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(kDigits, '0');
    // Digits are filled from the right, so 0x2A becomes fourteen zeros and then 2a.
    for (std::size_t i = kDigits; i-- > 0; id >>= 4) {
        text[i] = kHex[id & 0xF];
    }
    return text;
}

std::optional<uint64_t> ParseRoundId(std::string_view text) {
    // Sixteen digits of four bits fill the 64 bits exactly, so no shift below can push a digit
    // out.
    if (text.size() != kDigits) {
        return std::nullopt;
    }
    uint64_t id = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            // Capitals are read too, though RoundIdText writes small letters.
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        id = id << 4 | static_cast<uint64_t>(digit);
    }
    return id;
}
