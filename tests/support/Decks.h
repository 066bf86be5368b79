#pragma once
// Decks for the tests: the strong bytes that make the deal's shuffle give a chosen deck, and a
// deck that deals chosen hands.
#include "round/RoundState.h"
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testing_support {

inline bool SameTile(const TilePair& a, const TilePair& b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
}

// The bytes that make the shuffle of the generated set produce `deck` (28 pairs, A <= B or not:
// pairs are matched as unordered and must be those of the set).
inline std::vector<uint8_t> BytesForDeck(const std::vector<TilePair>& deck) {
    std::vector<TilePair> current = DoubleSixSet();
    std::vector<uint8_t> bytes;
    for (std::size_t n = current.size(); n > 1; --n) {
        const TilePair& wanted = deck[n - 1];
        const auto it = std::find_if(current.begin(), current.begin() + static_cast<long>(n),
                                     [&](const TilePair& t) { return SameTile(t, wanted); });
        if (it == current.begin() + static_cast<long>(n)) {
            throw std::invalid_argument("the deck repeats a tile or misses one");
        }
        const auto k = static_cast<std::size_t>(it - current.begin());
        bytes.push_back(static_cast<uint8_t>(k));
        std::swap(current[k], current[n - 1]);
    }
    return bytes;
}

// A deck that deals `player` and `opponent` (each padded to seven with the unnamed tiles in
// generation order) and puts `stockFirst` at the start of the stock.
inline std::vector<TilePair> Deck(const std::vector<TilePair>& player,
                                  const std::vector<TilePair>& opponent,
                                  const std::vector<TilePair>& stockFirst = {}) {
    std::vector<TilePair> unused;
    for (const TilePair& t : DoubleSixSet()) {
        const auto named = [&](const std::vector<TilePair>& part) {
            return std::any_of(part.begin(), part.end(),
                               [&](const TilePair& d) { return SameTile(d, t); });
        };
        if (!named(player) && !named(opponent) && !named(stockFirst)) {
            unused.push_back(t);
        }
    }
    std::size_t next = 0;
    std::vector<TilePair> deck;
    // Each hand is padded to seven with the unnamed tiles in generation order.
    for (const auto* part : {&player, &opponent}) {
        deck.insert(deck.end(), part->begin(), part->end());
        for (std::size_t i = part->size(); i < 7; ++i) {
            deck.push_back(unused[next++]);
        }
    }
    deck.insert(deck.end(), stockFirst.begin(), stockFirst.end());
    deck.insert(deck.end(), unused.begin() + static_cast<long>(next), unused.end());
    return deck;
}

} // namespace testing_support
