#pragma once
// What names a round when it is counted: the match's rules, the round's number and its stock in
// deal order. The stock is dealt afresh for every round and kept whole, drawn slots and all, to
// the round's end, so every save of a round gives the same name and any saved match, an older
// one too, can be named. Hashed (64-bit FNV-1a) and written as 16 hexadecimal digits.
#include "round/SavedMatch.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

uint64_t RoundId(const SavedMatch& m);
std::string RoundIdText(uint64_t id);
// None unless the text is 16 hexadecimal digits.
std::optional<uint64_t> ParseRoundId(std::string_view text);
