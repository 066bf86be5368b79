/*
 * Turns the argument list into an Options value and checks it in stages, reporting a problem as
 * one line of text instead of throwing. Parse looks names up in two tables, flags and options with
 * a value, and judges each value by itself. CheckOptions then looks at combinations, and
 * CheckOutputs at paths that would overwrite the data folder's own files. ParseLeniently reuses
 * the first two stages to drop optional arguments that do not fit; it finds the culprit by
 * searching the error text for a quoted option name, so the wording of those messages is part of
 * the logic.
 */
#include "cli/CommandLine.h"
#include "cli/DataFolder.h"
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace cli {

namespace {

// The whole text must be the number: "12x" stops at the x, so ptr differs from end and the parse
// fails. Leading spaces and a leading "+" are refused, as is a value too large for T. A failure
// can still have written `out` ("12x" leaves 12 there), so callers must go by the return value.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. Both sides must lie in 64 to 16384, ends included. The
// numbers go straight into w and h, so a refused "800x10" has already changed them.
bool ParseWindow(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

bool ParseScreenshot(const std::string& text, Screenshot& shot) {
    const auto at = text.rfind('@');
    if (at == std::string::npos || at == 0) {
        return false;
    }
    shot.path = text.substr(0, at);
    return ParseNumber(text.substr(at + 1), shot.frame) && shot.frame >= 1;
}

using ValueHandler = std::function<bool(const std::string&, Options&)>;

// Each handler stores its value and returns whether it was acceptable; Parse turns false into the
// error line. Giving an option twice keeps the later value, except --screenshot, which appends.
// The path and name handlers assign first and then test for empty, which is how "--scene=" gets
// refused. A new option added here also needs its line in Usage.
const std::map<std::string, ValueHandler>& ValueOptions() {
    static const std::map<std::string, ValueHandler> table = {
        {"--data-dir",
         [](const std::string& v, Options& o) {
             return !(o.dataDir = v).empty();
         }},
        {"--language",
         [](const std::string& v, Options& o) {
             return !(o.language = v).empty();
         }},
        {"--window",
         [](const std::string& v, Options& o) {
             return ParseWindow(v, o.width, o.height);
         }},
        {"--frames",
         [](const std::string& v, Options& o) {
             return ParseNumber(v, o.frames) && o.frames >= 1;
         }},
        {"--screenshot",
         [](const std::string& v, Options& o) {
             // Filled in a local first, so a refused value adds no half-read entry to the list.
             Screenshot s;
             if (!ParseScreenshot(v, s)) {
                 return false;
             }
             o.screenshots.push_back(s);
             return true;
         }},
        {"--seed",
         [](const std::string& v, Options& o) {
             // Parsed as unsigned, so "-1" is refused. The optional is set only on success, which
             // keeps "no seed" apart from a seed of 0.
             uint64_t s = 0;
             if (!ParseNumber(v, s)) {
                 return false;
             }
             o.seed = s;
             return true;
         }},
        {"--random-bytes",
         [](const std::string& v, Options& o) {
             return !(o.randomBytesFile = v).empty();
         }},
        {"--verify-trace",
         [](const std::string& v, Options& o) {
             return !(o.verifyTraceFile = v).empty();
         }},
        {"--scene",
         [](const std::string& v, Options& o) {
             return !(o.scene = v).empty();
         }},
        {"--matches",
         [](const std::string& v, Options& o) {
             return ParseNumber(v, o.matches) && o.matches >= 1;
         }},
        {"--opponent",
         [](const std::string& v, Options& o) {
             // An unknown name yields an empty optional, and that is both stored and reported as a
             // refusal.
             return (o.rules.level = ParseLevel(v)).has_value();
         }},
        {"--mode",
         [](const std::string& v, Options& o) {
             return (o.rules.mode = ParseMode(v)).has_value();
         }},
        {"--target",
         [](const std::string& v, Options& o) {
             // A plain number is not enough here: 60 parses but is refused unless IsMatchTarget
             // accepts it, and the target stays as it was.
             int points = 0;
             if (!ParseNumber(v, points) || !IsMatchTarget(points)) {
                 return false;
             }
             o.rules.target = points;
             return true;
         }},
        {"--trace",
         [](const std::string& v, Options& o) {
             return !(o.traceFile = v).empty();
         }},
        {"--export",
         [](const std::string& v, Options& o) {
             return !(o.exportFile = v).empty();
         }},
        {"--import",
         [](const std::string& v, Options& o) {
             return !(o.importFile = v).empty();
         }},
    };
    return table;
}

// The values an option with a short fixed list takes, for its error message.
std::string Allowed(const std::string& name) {
    static const std::map<std::string, std::string> lists = {
        {"--opponent", "normal or hard"},
        {"--mode", "classic, block or fives"},
        {"--target", "100, 50 or 25"},
    };
    // Options without a list add nothing to the message. For "--mode=foo" the line ends "for
    // option '--mode' (classic, block or fives)". The lists are written by hand and must follow
    // what the handlers accept.
    const auto it = lists.find(name);
    return it == lists.end() ? "" : " (" + it->second + ")";
}

// Maps a name to the member it switches on, so two spellings can share one member, as -h and
// --help do. A flag can be set but not cleared from the command line.
const std::map<std::string, bool Options::*>& FlagOptions() {
    static const std::map<std::string, bool Options::*> table = {
        {"-h", &Options::help},
        {"--help", &Options::help},
        {"--version", &Options::version},
        {"--headless", &Options::headless},
        {"--fast", &Options::fast},
        {"--autoplay", &Options::autoplay},
        {"--pips", &Options::pips},
        {"--watch-replays", &Options::watchReplays},
        {"--debug-overlay", &Options::debugOverlay},
        {"--internal-test", &Options::internalTest},
    };
    return table;
}

// None of the values takes a leading "--" (paths that do can be written "./--name", or given as
// "--option=--name").
bool IsOption(const std::string& arg) {
    // The prefix test also catches misspelt options and the "--name=value" form; the table lookup
    // is what catches "-h". A value such as "-5" is not an option, so "--frames -5" reaches the
    // handler and is refused there as a bad value.
    return arg.starts_with("--") || FlagOptions().contains(arg) || ValueOptions().contains(arg);
}

} // namespace

// Works from left to right and stops at the first problem. On an error the options hold whatever
// was read up to then, so callers must look at `error` before using them. Combinations are not
// judged here; that is left to CheckOptions.
ParseResult Parse(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        const auto eq = name.find('=');
        // Only arguments starting with "--" are split, and at the first "=", so "--data-dir=a=b"
        // gives the value "a=b". A separate flag is needed because "--scene=" has a value, an
        // empty one, and must not take the next argument instead.
        const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // A flag takes no value: "--fast=1" skips this branch, is not in the value table either,
        // and ends as an unknown option.
        if (auto flag = FlagOptions().find(name); flag != FlagOptions().end() && !inlineValue) {
            result.options.*(flag->second) = true;
            continue;
        }
        auto opt = ValueOptions().find(name);
        if (opt == ValueOptions().end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (!inlineValue) {
            // An option in a value's place means the value was left out: taking it would make
            // a folder named after an option and drop what that option asked for.
            if (i + 1 >= args.size() || IsOption(args[i + 1])) {
                result.error =
                    "option '" + name + "' needs a value" +
                    (i + 1 < args.size() ? " (got the option '" + args[i + 1] + "')" : "");
                return result;
            }
            // Advancing i here keeps the loop from reading the value again as an option. With
            // "--frames 60 --fast", 60 is taken at index 1 and the loop goes on with --fast at
            // index 2.
            value = args[++i];
        }
        if (!opt->second(value, result.options)) {
            result.error = "bad value '" + value + "' for option '" + name + "'" + Allowed(name);
            return result;
        }
    }
    return result;
}

namespace {

// A progress file is written or read instead of a game being played: options of a game's run
// have nothing to act on beside it.
std::string CheckProgressFileOptions(const Options& o) {
    const bool exporting = !o.exportFile.empty();
    if (!exporting && o.importFile.empty()) {
        return {};
    }
    // When both are given, the export is the one named as `option`, and the first row below
    // reports the import as the conflict.
    const std::string option = exporting ? "--export" : "--import";
    // Rows are tried in order and the first one given is reported. The tests compare with the
    // defaults in Options: frames starts at -1 and the parser refuses values below 1, so "> 0"
    // means the option was given.
    const std::pair<bool, const char*> runOptions[] = {
        {exporting && !o.importFile.empty(), "--import"},
        {o.autoplay, "--autoplay"},
        {o.frames > 0, "--frames"},
        {!o.screenshots.empty(), "--screenshot"},
        {!o.traceFile.empty(), "--trace"},
        {!o.scene.empty(), "--scene"},
    };
    for (const auto& [given, name] : runOptions) {
        if (given) {
            return "option '" + option + "' plays no game: it cannot be given with '" + name + "'";
        }
    }
    return {};
}

} // namespace

// Returns the first problem found, so the order of the checks decides which line the user sees.
// Put the option at fault in single quotes in any new message: ParseLeniently searches for exactly
// that form to choose what to drop.
std::string CheckOptions(const Options& o, const std::vector<std::string>& sceneNames) {
    if (std::string bad = CheckProgressFileOptions(o); !bad.empty()) {
        return bad;
    }
    if (o.matches > 0 && !o.autoplay) {
        return "option '--matches' counts the built-in player's matches: it needs '--autoplay'";
    }
    if (!o.verifyTraceFile.empty()) {
        // Tests whether a seed was given, not its value, so "--seed 0" is enough.
        if (o.randomBytesFile.empty() && !o.seed) {
            return "option '--verify-trace' checks a trace against its run's bytes: it needs "
                   "'--random-bytes' (or '--seed')";
        }
        if (o.autoplay || o.frames > 0 || !o.screenshots.empty() || !o.traceFile.empty()) {
            return "option '--verify-trace' plays no game: it takes only '--random-bytes' or "
                   "'--seed'";
        }
    }
    if (o.watchReplays && !o.autoplay) {
        return "option '--watch-replays' is the built-in player's: it needs '--autoplay'";
    }
    // Without --frames there is no last frame and any shot passes. With "--frames 100" a shot at
    // frame 100 is accepted and one at 101 is refused. The message quotes '--frames 100' together
    // with its number, so ParseLeniently's search for '--frames' does not match it and the
    // screenshot is dropped instead.
    for (const Screenshot& s : o.screenshots) {
        if (o.frames > 0 && s.frame > o.frames) {
            return "option '--screenshot' asks for frame " + std::to_string(s.frame) +
                   ", after the last one ('--frames " + std::to_string(o.frames) + "')";
        }
    }
    if (!o.scene.empty() &&
        std::find(sceneNames.begin(), sceneNames.end(), o.scene) == sceneNames.end()) {
        std::string known;
        for (const std::string& name : sceneNames) {
            known += (known.empty() ? "" : ", ") + name;
        }
        return "option '--scene': unknown scene '" + o.scene + "' (" + known + ")";
    }
    return {};
}

// Options that were not given have empty paths, and DataFolderFileAt answers those with an empty
// name, so they pass. With the data folder /d, "--trace /d/prefs.json" is refused and the line
// names prefs.json.
std::string CheckOutputs(const Options& o, const std::string& dataDir) {
    std::vector<std::pair<const char*, std::string>> outputs;
    for (const Screenshot& s : o.screenshots) {
        outputs.emplace_back("--screenshot", s.path);
    }
    outputs.emplace_back("--trace", o.traceFile);
    outputs.emplace_back("--export", o.exportFile);
    for (const auto& [option, path] : outputs) {
        if (const std::string kept = DataFolderFileAt(dataDir, path); !kept.empty()) {
            return "option '" + std::string(option) + "': '" + path +
                   "' would write over the data folder's " + kept + " (in " + dataDir + ")";
        }
    }
    return {};
}

ParseResult ParseLeniently(const std::vector<std::string>& fixed,
                           const std::vector<std::string>& optional,
                           const std::vector<std::string>& sceneNames,
                           std::vector<std::string>& ignored) {
    // The fixed arguments are parsed alone first. If they fail, their error is returned and no
    // optional argument is tried.
    std::vector<std::string> taken = fixed;
    ParseResult result = Parse(taken);
    if (!result.error.empty()) {
        return result;
    }
    for (const std::string& arg : optional) {
        // Parsing the whole list again after each addition ties any error to the argument just
        // added, which is then taken out. Each optional argument must stand alone: "--seed"
        // followed by "7" is refused twice, first for its missing value and then as an unknown
        // option.
        taken.push_back(arg);
        if (const ParseResult tried = Parse(taken); !tried.error.empty()) {
            ignored.push_back(tried.error);
            taken.pop_back();
        }
    }
    // An option that needs another is checked once all are in, whatever their order; the one
    // the check names goes, until the rest agree.
    for (std::string bad; !(bad = CheckOptions(Parse(taken).options, sceneNames)).empty();) {
        // The search begins after the fixed arguments, so those are never removed. Each round
        // erases one argument or returns, so the loop ends. With "--matches=3" alone the check
        // asks for --autoplay and the argument is dropped; with "--autoplay" also present, in
        // either order, both stay.
        const auto named = std::find_if(taken.begin() + static_cast<long>(fixed.size()),
                                        taken.end(), [&bad](const std::string& arg) {
                                            // Cut at "=" because the messages quote the bare name;
                                            // without one, the whole argument is the name.
                                            const std::string name = arg.substr(0, arg.find('='));
                                            return bad.find("'" + name + "'") != std::string::npos;
                                        });
        // Nothing optional is named, so dropping arguments cannot help. The options returned
        // beside this error are those of the fixed arguments.
        if (named == taken.end()) {
            result.error = bad; // the page's own arguments disagree
            return result;
        }
        ignored.push_back(bad);
        taken.erase(named);
    }
    return Parse(taken);
}

// Written by hand and not built from the tables: the defaults and value lists shown must be kept
// in step with Options, the handlers and Allowed.
std::string Usage() {
    return "usage: dominoes [options]\n"
           "  -h, --help               show this help and exit\n"
           "  --version                print the version and exit\n"
           "  --data-dir DIR           where the saved state lives (default: the per-user data "
           "folder)\n"
           "  --language NAME          device language as an English name, e.g. \"Spanish\"\n"
           "  --window WxH             window (or headless screen) size in pixels, default "
           "540x960\n"
           "  --headless               no window and no sound device\n"
           "  --fast                   the game clock advances exactly 1/60 s per frame, no "
           "pacing\n"
           "  --frames N               quit after N frames\n"
           "  --screenshot FILE@FRAME  save frame FRAME as a PNG (may be given several times)\n"
           "  --seed N                 seed the ordinary random integers (and, without "
           "--random-bytes,\n"
           "                           replace the strong source by a reproducible stream: for "
           "testing only)\n"
           "  --random-bytes FILE      the strong random source returns FILE's bytes in order\n"
           "  --autoplay               a built-in player plays the human side through the "
           "pointer\n"
           "  --matches N              with --autoplay: quit after N finished matches\n"
           "  --pips                   with --autoplay: start games with the pips button\n"
           "  --watch-replays          with --autoplay: watch each round again (Watch again) to "
           "its end\n"
           "                           before going on\n"
           "  --trace FILE             write the event trace (JSON Lines) to FILE\n"
           "  --scene NAME             start in that scene (developer option)\n"
           "  --debug-overlay          switch the on-screen debug overlay on (testers)\n"
           "  --internal-test          show the internal-test notice (testers)\n"
           "  --opponent normal|hard   the opponent's level (default: as the settings say, "
           "normal)\n"
           "  --mode classic|block|fives  the rule set the play buttons start (default: as "
           "the\n"
           "                           settings say, classic)\n"
           "  --target N               points that end a match: 100, 50 or 25 (default: as "
           "the\n"
           "                           settings say, 100)\n"
           "  --export FILE            write the three stores as one progress file, exit 0\n"
           "  --import FILE            check a progress file and, if sound, replace the stores "
           "with it\n"
           "                           (refused with exit 1 and the stores untouched)\n"
           "  --verify-trace FILE      with --random-bytes FILE (or --seed N): check that every "
           "deal of\n"
           "                           the trace is the shuffle of the run's bytes and that the "
           "Normal\n"
           "                           opponent's draws and plays are what its rule picks from "
           "what it\n"
           "                           sees; exit 0, or 1 naming the first line that disagrees\n";
}

} // namespace cli
