#pragma once
// The event trace: one JSON object per line, written as it happens and flushed line by line,
// so a run stopped by a signal still leaves every event it reached.
#include "engine/World.h"
#include "round/RoundEvents.h"
#include <cstdio>
#include <string>

namespace cli {

class Trace : public RoundEvents {
public:
    Trace(const engine::World& world, std::FILE* out) : world_(world), out_(out) {}
    static std::FILE* Open(const std::string& path);

    void OnRoundStart(const RoundStartEvent& e) override;
    void OnTurn(Player side) override;
    void OnPlay(const PlayEvent& e) override;
    void OnDraw(Player side, int stockIndex, const TilePair& tile) override;
    void OnLanded(Player side) override;
    void OnRoundEnd(const RoundEndEvent& e) override;
    void OnResume(const SavedMatch& m) override;

    // Why a line could not be written (a full disk); empty while every line got out.
    const std::string& writeError() const { return writeError_; }

private:
    template <class Json> void Write(const char* event, Json&& fields);
    const engine::World& world_;
    std::FILE* out_;
    std::string writeError_;
    GameMode mode_ = GameMode::CLASSIC; // the round's rule set, from its start or resume
};

} // namespace cli
