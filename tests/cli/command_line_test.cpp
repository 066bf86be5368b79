// The command line: every option's good and bad values.
#include "cli/CommandLine.h"
#include <functional>
#include <gtest/gtest.h>

using cli::Parse;

// Values are given both as a separate argument and attached with '=', mixed on one line, so an
// option that took one argument too many or too few would throw off those after it.
TEST(CommandLine, GoodLinesSetTheirOptions) {
    const auto r =
        Parse({"--headless", "--fast", "--frames", "30", "--window=1080x2400", "--screenshot",
               "a.png@5", "--screenshot", "b@c.png@7", "--seed", "42", "--random-bytes",
               "bytes.bin", "--data-dir", "/tmp/x", "--language", "Spanish", "--scene", "Game"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    // Checked with ASSERT because the next lines index the second entry; a repeated option adds to
    // the list and does not replace the earlier value.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].path, "b@c.png");
    EXPECT_EQ(o.screenshots[1].frame, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.randomBytesFile, "bytes.bin");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.language, "Spanish");
    EXPECT_EQ(o.scene, "Game");
}

// Each line must fail in Parse itself, before options are checked against one another. The needle
// is only a part of the message, so the wording around it can change as long as the quoted option
// stays.
TEST(CommandLine, BadLinesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string needle;
    };
    // Some values are well formed and still refused: "10x10" is too small a window, and frame 0 is
    // no frame to run to or to capture. A flag given a value, as in "--headless=yes", is quoted
    // whole.
    const Case cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"--frames"}, "'--frames' needs a value"},
        {{"--frames", "0"}, "'--frames'"},
        {{"--frames", "ten"}, "'--frames'"},
        {{"--window", "540"}, "'--window'"},
        {{"--window", "10x10"}, "'--window'"},
        {{"--window", "540x960x2"}, "'--window'"},
        {{"--screenshot", "shot.png"}, "'--screenshot'"},
        {{"--screenshot", "shot.png@0"}, "'--screenshot'"},
        {{"--seed", "-1"}, "'--seed'"},
        {{"--headless=yes"}, "'--headless=yes'"},
        {{"--data-dir", ""}, "'--data-dir'"},
        // The match's rules: the message lists what the option takes.
        {{"--opponent", "expert"}, "'--opponent' (normal or hard)"},
        {{"--opponent", "Hard"}, "'--opponent'"},
        {{"--opponent"}, "'--opponent' needs a value"},
        {{"--mode", "draw"}, "'--mode' (classic, block or fives)"},
        {{"--mode=BLOCKED"}, "'--mode'"},
        {{"--target", "30"}, "'--target' (100, 50 or 25)"},
        {{"--target", "0"}, "'--target'"},
        {{"--target", "-25"}, "'--target'"},
        {{"--target", "25x"}, "'--target'"},
        // An option where the value belongs: the value was left out.
        {{"--data-dir", "--headless"}, "'--data-dir' needs a value (got the option '--headless')"},
        {{"--trace", "-h"}, "'--trace' needs a value (got the option '-h')"},
        {{"--screenshot", "--frames", "3"}, "'--screenshot' needs a value"},
        {{"--language", "--bogus"}, "'--language' needs a value (got the option '--bogus')"},
        {{"--seed", "--fast"}, "'--seed' needs a value"},
        {{"--random-bytes", "--data-dir=x"}, "'--random-bytes' needs a value"},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        // A line wrongly accepted fails here as well: its error is empty, and no needle is found
        // in an empty string.
        EXPECT_NE(r.error.find(c.needle), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

// The other side of the missing-value cases above: a bare "-h" after an option counts as an
// option, while "-h-folder" and "-" match none and are taken as the value.
TEST(CommandLine, AValueThatOnlyLooksLikeAnOptionIsTakenWhenItIsPlainlyAValue) {
    struct Case {
        std::vector<std::string> args;
        std::string dataDir;
    };
    const Case cases[] = {
        {{"--data-dir=--headless"}, "--headless"}, // attached: nothing else it could be
        {{"--data-dir", "./--headless"}, "./--headless"},
        {{"--data-dir", "-h-folder"}, "-h-folder"},
        {{"--data-dir", "-"}, "-"},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        ASSERT_EQ(r.error, "") << c.args.back();
        EXPECT_EQ(r.options.dataDir, c.dataDir);
        // The text "--headless" must end up in the folder name alone; this catches a parser that
        // stores it and also sets the flag.
        EXPECT_FALSE(r.options.headless);
    }
}

// Unset and set to a default are different results here: an empty optional equals only another
// empty one, so a parser that filled in a usual mode, level or target would fail the first row.
TEST(CommandLine, TheMatchRulesAreGivenOnlyWhenNamed) {
    struct Case {
        std::vector<std::string> args;
        RulesOverride rules;
    };
    // The rules are written in the order mode, level, target. So "--mode block --target 25" gives
    // BLOCKED, nothing, 25, and the {} that ends the "fives" row is an unset target, the same as
    // std::nullopt.
    const Case cases[] = {
        {{}, {}},
        {{"--opponent", "hard"}, {std::nullopt, OpponentLevel::HARD, std::nullopt}},
        {{"--opponent=normal"}, {std::nullopt, OpponentLevel::NORMAL, std::nullopt}},
        {{"--mode", "block", "--target", "25"}, {GameMode::BLOCKED, std::nullopt, 25}},
        {{"--mode=classic", "--target=50", "--opponent", "hard"},
         {GameMode::CLASSIC, OpponentLevel::HARD, 50}},
        {{"--target", "100"}, {std::nullopt, std::nullopt, 100}},
        {{"--mode", "fives", "--opponent", "hard"}, {GameMode::FIVES, OpponentLevel::HARD, {}}},
        // The browser page passes ?mode=fives on this way.
        {{"--mode=fives"}, {GameMode::FIVES, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.rules.mode, c.rules.mode);
        EXPECT_EQ(r.options.rules.level, c.rules.level);
        EXPECT_EQ(r.options.rules.target, c.rules.target);
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = cli::Usage();
    // The names are listed by hand, so a new option is covered here only once it is added.
    for (const char* name :
         {"--help", "--version", "--data-dir", "--language", "--window", "--headless", "--fast",
          "--frames", "--screenshot", "--seed", "--random-bytes", "--scene", "--opponent", "--mode",
          "--target", "--export", "--import", "--watch-replays", "--verify-trace"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

// Two stages: Parse accepts every one of these lines, since each option is good alone, and
// CheckOptions then judges the combination. A conflict reported already by Parse would stop the
// test at the first assertion.
TEST(CommandLine, OptionsAreCheckedTogetherAgainstTheSceneNames) {
    struct Case {
        std::vector<std::string> args;
        std::string needle; // empty: the line is good
    };
    // The frame limit is inclusive: with "--frames 10" a screenshot at 10 is good and one at 11 is
    // not. The bad one comes second in its row, so checking just the first screenshot would miss
    // it.
    const Case cases[] = {
        {{"--autoplay", "--matches", "2"}, ""},
        {{"--matches", "2"}, "'--matches'"},
        {{"--autoplay", "--watch-replays"}, ""},
        {{"--watch-replays"}, "'--watch-replays' is the built-in player's"},
        {{"--verify-trace", "t.jsonl", "--random-bytes", "b.bin"}, ""},
        {{"--verify-trace", "t.jsonl", "--seed", "7"}, ""},
        {{"--verify-trace", "t.jsonl"}, "it needs '--random-bytes' (or '--seed')"},
        {{"--verify-trace", "t.jsonl", "--seed", "7", "--autoplay"}, "plays no game"},
        {{"--frames", "10", "--screenshot", "a.png@10"}, ""},
        {{"--frames", "10", "--screenshot", "a.png@3", "--screenshot", "b.png@11"},
         "'--screenshot' asks for frame 11"},
        {{"--screenshot", "a.png@100000"}, ""}, // no frame limit: it may still come
        {{"--scene", "Game"}, ""},
        {{"--scene", "game"}, "unknown scene 'game' (Splash, Game)"},
        {{"--export", "p.json", "--data-dir", "d", "--headless"}, ""},
        {{"--import", "p.json", "--language", "German"}, ""},
        {{"--export", "p.json", "--import", "q.json"}, "it cannot be given with '--import'"},
        {{"--import", "p.json", "--autoplay"}, "'--import' plays no game"},
        {{"--export", "p.json", "--trace", "t"}, "with '--trace'"},
        {{"--export", "p.json", "--screenshot", "a.png@3"}, "with '--screenshot'"},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.args);
        ASSERT_EQ(parsed.error, "") << c.args[0];
        // The scene names come from the caller, and the message for an unknown scene lists them in
        // this order; the match is case-sensitive, so "game" is refused.
        const std::string error = cli::CheckOptions(parsed.options, {"Splash", "Game"});
        // The empty needle needs its own branch: find("") succeeds at position 0 in any string, so
        // the other check would pass whatever the error said.
        if (c.needle.empty()) {
            EXPECT_EQ(error, "") << c.args[0];
        } else {
            EXPECT_NE(error.find(c.needle), std::string::npos) << c.args[0] << ": " << error;
        }
    }
}

// The browser's options come from the address: one the game cannot take is left out and named,
// and the rest start the game as asked.
TEST(CommandLine, AddressOptionsTheGameCannotTakeAreLeftOut) {
    struct Case {
        std::vector<std::string> address;
        std::vector<std::string> ignoredNeedles; // one for each option left out, in order
        std::function<bool(const cli::Options&)> kept;
    };
    const std::vector<std::string> scenes = {"Splash", "MainMenu", "Game"};
    // Rules between options count here too: "--matches=1" is kept beside "--autoplay" and left out
    // without it.
    const Case cases[] = {
        {{"--seed=abc", "--pips"},
         {"'--seed'"},
         [](auto& o) {
             return !o.seed && o.pips;
         }},
        {{"--matches=1", "--autoplay"},
         {},
         [](auto& o) {
             return o.matches == 1 && o.autoplay;
         }},
        {{"--matches=1"},
         {"'--matches'"},
         [](auto& o) {
             // An option left out keeps its unset value, which is -1 for matches as it is for
             // frames below.
             return o.matches == -1;
         }},
        {{"--scene=Nowhere", "--seed=7"},
         {"'--scene'"},
         [](auto& o) {
             return o.scene.empty() && o.seed == 7u;
         }},
        {{"--frames=0", "--mode=block", "--target=13"},
         {"'--frames'", "'--target'"},
         [](auto& o) {
             return o.frames == -1 && o.rules.mode == GameMode::BLOCKED;
         }},
        {{"--language=French"},
         {},
         [](auto& o) {
             return o.language == "French";
         }},
    };
    for (const Case& c : cases) {
        // A new list for each case, so the count checked below is of this case's options alone.
        std::vector<std::string> ignored;
        const auto r = cli::ParseLeniently({"--data-dir", "/data", "--trace", "/dev/trace"},
                                           c.address, scenes, ignored);
        const std::string line = c.address.front();
        // Options left out are reported through the list and not as an error, so the error stays
        // empty even where the address held a bad value.
        ASSERT_EQ(r.error, "") << line;
        EXPECT_EQ(r.options.dataDir, "/data") << line;
        EXPECT_EQ(r.options.traceFile, "/dev/trace") << line;
        EXPECT_TRUE(c.kept(r.options)) << line;
        // The sizes must agree before the loop, which indexes the needles by the length of the
        // ignored list.
        ASSERT_EQ(ignored.size(), c.ignoredNeedles.size()) << line;
        for (size_t i = 0; i < ignored.size(); ++i) {
            EXPECT_NE(ignored[i].find(c.ignoredNeedles[i]), std::string::npos) << ignored[i];
        }
    }
    // The page's own arguments are not the player's to get wrong: they still fail the start.
    std::vector<std::string> ignored;
    // The address is empty, so the error can only come from the first list, where a bad "--frames"
    // is not forgiven as it is in the address.
    EXPECT_NE(cli::ParseLeniently({"--frames", "x"}, {}, scenes, ignored).error, "");
}
