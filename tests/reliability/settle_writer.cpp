// Plays one match to 25 for the counting kill test: the game, headless on the fixed clock,
// with the built-in player, on a data folder. Each save of the preferences, the record or the
// match file (a removal too) prints one line as it is tried: "<what> <file> round <n>", what
// being "save" just before the file is replaced, or "failed" once the disk refused it. The
// writer stops for good (to be killed) at the save STOP names, before it lands:
//   first+K    the K-th save after the record's save at the first round's end (K = 0: that one)
//   end+K      the same from the record's save at the match's end
//   refused+K  the same from the first match save refused at a round's end
// and plays the match to its end when that save never comes.
// Usage: settle_writer DATA_DIR SEED STOP
#include "app/GameManager.h"
#include "cli/ProcessGuard.h"
#include "reliability/WriterSession.h"
#include "table/Game.h"
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

struct Stop {
    std::string anchor; // first, end or refused
    int after = 0;
};

class Watch {
public:
    explicit Watch(Stop stop) : stop_(std::move(stop)) {}

    // One save of `file`, tried (landed: before its rename) or refused.
    void Saved(const char* file, bool landed) {
        const Game* game =
            GameManager::Instance
                ? GameManager::Instance->world().sceneRoot().GetComponentInChildren<Game>()
                : nullptr;
        const int round = game != nullptr ? game->Table().round : 0;
        std::printf("%s %s round %d\n", landed ? "save" : "failed", file, round);
        std::fflush(stdout);
        if (since_ >= 0) {
            ++since_;
        } else if (IsAnchor(file, landed, game)) {
            since_ = 0;
        }
        if (since_ == stop_.after) {
            std::printf("stopped\n");
            std::fflush(stdout);
            for (;;) {
                ::pause(); // the test kills the writer here: this save never lands
            }
        }
    }

private:
    bool IsAnchor(const std::string& file, bool landed, const Game* game) const {
        const bool roundOver = game != nullptr && Pending(game->Table()).next == Next::END_ROUND;
        if (stop_.anchor == "first") {
            return file == "stats";
        }
        if (stop_.anchor == "end") {
            return file == "stats" && game != nullptr &&
                   MatchOver(game->Table().totals, game->match().rules().target);
        }
        return stop_.anchor == "refused" && file == "match" && !landed && roundOver;
    }
    Stop stop_;
    int since_ = -1; // saves since the anchor; none before it
};

// Every save of `store` goes through the watch, the game's own listener still told.
template <class Store> void Follow(Store& store, const char* file, Watch& watch) {
    const auto theirs = store.saveListener();
    store.SetSaveListener([theirs, file, &watch](int error) {
        if (error != 0) {
            watch.Saved(file, false);
        }
        if (theirs) {
            theirs(error);
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: settle_writer DATA_DIR SEED STOP\n", stderr);
        return 2;
    }
    cli::GuardProcess(); // as the game does: a write past the file-size limit fails, reported
    const std::string stop = argv[3];
    const auto plus = stop.find('+');
    Watch watch(
        {stop.substr(0, plus), plus == std::string::npos ? 0 : std::stoi(stop.substr(plus + 1))});
    cli::Options options;
    options.matches = 1;
    options.rules.target = 25;
    options.dataDir = argv[1];
    options.seed = std::stoull(argv[2]);
    return reliability::PlayWriter(options, [&watch](engine::World& world) {
        world.prefs().beforeRenameForTesting = [&watch] {
            watch.Saved("prefs", true);
        };
        world.records().beforeRenameForTesting = [&watch] {
            watch.Saved("stats", true);
        };
        world.savedGame().beforeRenameForTesting = [&watch](const std::string&) {
            watch.Saved("match", true);
        };
        world.savedGame().beforeRemoveForTesting = [&watch] {
            watch.Saved("match", true);
        };
        Follow(world.prefs(), "prefs", watch);
        Follow(world.records(), "stats", watch);
        Follow(world.savedGame(), "match", watch);
    });
}
