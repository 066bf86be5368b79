#pragma once
// --verify-trace FILE: an event trace checked against the strong random bytes of its run, with
// no window and no game. Every deal must be the shuffle of the next bytes (the set in its
// generation order, shuffled as the game shuffles it), every stock slot the opponent took must be
// the one the next bytes pick among the slots left, and every tile the Normal opponent laid must
// be the one its rule picks from its own hand and the open ends alone. What the trace cannot
// settle is counted, not passed: Hard's plays (its search draws ordinary random integers, which
// the trace does not hold) and which end a tile that fits both went to.
#include "cli/CommandLine.h"
#include "engine/Random.h"
#include <istream>
#include <string>

namespace cli {

struct TraceCheck {
    std::string fault; // the first line that disagrees, and why; empty when none did
    int deals = 0;     // re-derived from the bytes
    int opponentDraws = 0;
    int opponentPlays = 0; // the Normal opponent's, checked
    int unchecked = 0;     // plays the trace cannot settle (Hard's)
    bool ok() const { return fault.empty(); }
};

// Reads `trace` line by line, drawing from `bytes` as the game drew; `exhausted` turns true when
// the bytes ran out (the check then stops with a fault).
TraceCheck CheckTrace(std::istream& trace, engine::ByteSource& bytes, const bool& exhausted);

// The command: the trace file and the bytes (--random-bytes FILE, or the stream --seed N gives
// without one). Prints what was checked; exit 0 when all of it agrees, 1 when a line does not
// (named on stderr) or a file cannot be read.
int RunTraceCheck(const Options& options);

} // namespace cli
