// Reads an arbitrary file as a saved match: anything read must be a match play could reach,
// written out and read again it must come back unchanged, and continued as a match it must play
// on by the rules' own moves and save as a file that reads again.
#include "round/Match.h"
#include "round/MatchFile.h"
#include "round/NormalOpponent.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& why = "") {
    std::fprintf(stderr, "match_fuzz: %s%s%s\n", what, why.empty() ? "" : ": ", why.c_str());
    std::abort();
}

// The move the rules leave to the side to move: its first play, the slot the rules pick, or a
// pass.
MatchMove RulesMove(Match& m, engine::IntRandom& ints, engine::ByteSource& bytes) {
    if (m.turn() == Player::IA) {
        return m.OpponentMove(ints, bytes);
    }
    if (m.due() == Due::PLAY) {
        const Move first = LegalMoves(m.round(), Player::PLAYER).front();
        return Play::At(first.handIndex, first.branch);
    }
    return m.due() == Due::DRAW ? MatchMove{Draw{OpponentsPick(m.round(), bytes)}}
                                : MatchMove{Pass{}};
}

// A few moves of the match the file holds, each saved and read again.
void PlayOn(const SavedMatch& saved) {
    Match m = Match::Resume(saved, std::make_unique<NormalOpponent>());
    m.Proceed();
    engine::IntRandom ints(7);
    engine::SeededByteSource bytes(7);
    for (int move = 0; move < 8 && !m.roundOver(); ++move) {
        const MoveResult result = m.Submit(m.turn(), RulesMove(m, ints, bytes));
        if (!result.ok()) {
            Fail("the rules refused their own move", std::string(RefusalText(result.refusal)));
        }
        std::string why;
        if (!MatchFromText(MatchToText(m.Saved(saved.musicTrack)), why)) {
            Fail("a continued match saved a file that does not read", why);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<SavedMatch> match = MatchFromText(text, why);
    if (!match) {
        if (why.empty()) {
            Fail("a file was refused without a reason");
        }
        return 0;
    }
    if (!Incoherence(*match).empty()) {
        Fail("a match play cannot reach was read");
    }
    const std::optional<SavedMatch> again = MatchFromText(MatchToText(*match), why);
    if (!again || !(*again == *match)) {
        Fail("a match changed when written and read again", why);
    }
    PlayOn(*match);
    return 0;
}
