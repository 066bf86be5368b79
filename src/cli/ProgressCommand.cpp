/*
 * Exports the saved progress to one file or imports it from one, and returns the process's exit
 * code, 0 or 1. Both directions open the data folder through OpenDataFolder, which takes its lock
 * and loads the stores, and go on only when Unusable finds no reason against it. Success prints
 * one line to stdout; log lines and failures go to stderr.
 */
#include "cli/ProgressCommand.h"
#include "app/ProgressStores.h"
#include "cli/DataFolder.h"
#include "engine/FileRead.h"
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cli {

namespace {

using NotKept = engine::StoreFile::NotKept;

void Log(const std::string& line) {
    std::fprintf(stderr, "[dominoes] %s\n", line.c_str());
}

// Returns the exit code so that callers can report and leave in one statement.
int Fail(const std::string& line) {
    std::fprintf(stderr, "dominoes: %s\n", line.c_str());
    return 1;
}

// Why the folder's stores cannot be used by this run; empty when they can.
std::string Unusable(const DataFolder& folder, const std::string& dir) {
    // The first store with a reason decides the message. `continue` inside the switch moves on to
    // the next store, so an empty result means all three can be used.
    for (const NotKept why :
         {folder.prefs.notKept(), folder.records.notKept(), folder.match.notKept()}) {
        switch (why) {
        case NotKept::No:
            continue;
        case NotKept::FolderInUse:
            return "another copy of the game is using " + dir;
        case NotKept::UnreadableStore:
            return "a store in " + dir + " cannot be read (see above), so it is left as it is";
        case NotKept::NoFolder:
        case NotKept::NoLastingStorage:
            return "the data folder " + dir + " cannot be used (see above)";
        }
    }
    return {};
}

int Export(const std::string& file, const std::string& dir) {
    std::error_code ec;
    // Has to come before OpenDataFolder, which creates a missing folder: a mistyped --data-dir
    // would otherwise be made and exported as empty progress.
    if (!std::filesystem::is_directory(dir, ec)) {
        return Fail("no saved progress to export: the data folder " + dir + " does not exist");
    }
    DataFolder folder = OpenDataFolder(dir, true, Log);
    if (const std::string why = Unusable(folder, dir); !why.empty()) {
        return Fail("cannot export the progress: " + why);
    }
    const std::string text =
        ProgressToText(CurrentProgress({folder.prefs, folder.records, folder.match, Log}));
    engine::StoreFile out(file, "progress file", "", MaxProgressBytes(), Log);
    if (!out.Write(text)) {
        return Fail("cannot write the progress file '" + file +
                    "': " + std::strerror(out.lastError()));
    }
    std::printf("progress of %s written to %s\n", dir.c_str(), file.c_str());
    return 0;
}

int Import(const std::string& file, const std::string& dir) {
    // The file is read and checked in full before the data folder is opened, so a refused file
    // neither creates the folder nor touches a store.
    const engine::FileRead read = engine::ReadRegularFile(file, MaxProgressBytes());
    if (read.status == engine::FileRead::Status::TooLarge) {
        return Fail("progress file '" + file + "' refused: it is larger than a progress file can " +
                    "be; the stores are left as they were");
    }
    if (read.status != engine::FileRead::Status::Ok) {
        return Fail("cannot read the progress file '" + file + "': it " + read.problem);
    }
    const ProgressRead progress = ProgressFromText(read.bytes);
    if (!progress.parts) {
        return Fail("progress file '" + file + "' refused: it " + progress.why +
                    "; the stores are left as they were");
    }
    // Unlike an export, an import may start from a missing folder, which is created here.
    DataFolder folder = OpenDataFolder(dir, true, Log);
    if (const std::string why = Unusable(folder, dir); !why.empty()) {
        return Fail("cannot import the progress: " + why + "; the stores are left as they were");
    }
    int error = 0;
    switch (
        ImportProgress({folder.prefs, folder.records, folder.match, Log}, *progress.parts, error)) {
    case ImportResult::DONE:
        std::printf("progress of %s loaded into %s\n", file.c_str(), dir.c_str());
        return 0;
    case ImportResult::UNCHANGED:
        return Fail("cannot import the progress into " + dir + ": " + std::strerror(error) +
                    "; the stores are left as they were");
    // Some of the import may already be in place, so this message must not claim the stores are
    // unchanged. OpenDataFolder calls FinishImport on the next start.
    case ImportResult::CUT_SHORT:
        break;
    }
    return Fail("the import into " + dir + " was cut short (" + std::strerror(error) +
                "); the next start of the game finishes it");
}

} // namespace

// Expects one of the two file options to be set: with no export file it imports, without checking
// that importFile has a name. CheckOptions refuses the two together.
int RunProgressCommand(const Options& options, const std::string& dataDir) {
    if (dataDir.empty()) {
        return Fail("there is no per-user data folder (XDG_DATA_HOME and HOME name none); "
                    "--data-dir DIR names one");
    }
    return options.exportFile.empty() ? Import(options.importFile, dataDir)
                                      : Export(options.exportFile, dataDir);
}

} // namespace cli
