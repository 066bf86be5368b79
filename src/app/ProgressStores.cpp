/*
 * Gathers the three stores into one set of parts and replaces them from one, with a copy file as
 * the journal for the replacement. ImportProgress writes the copy, replaces the stores and removes
 * the copy; FinishImport runs the same replacement from a copy it finds at a start. Both go
 * through ReplaceStores, and neither touches a file unless all three stores are being kept.
 */
#include "app/ProgressStores.h"
#include "round/MatchFile.h"
#include <cstring>
#include <filesystem>

namespace {

using NotKept = engine::StoreFile::NotKept;

// The import's own copy, beside the preferences (none for stores kept in memory).
engine::StoreFile ImportCopy(const ProgressStores& s) {
    const std::string prefs = s.prefs.path();
    const std::string path =
        prefs.empty() ? std::string()
                      : (std::filesystem::path(prefs).parent_path() / kImportFileName).string();
    return engine::StoreFile(path, "progress import", "the import is not finished",
                             MaxProgressBytes(), s.log);
}

// One store held only in memory is enough to refuse, or an import would land in some of the stores
// and not in the others.
bool Kept(const ProgressStores& s) {
    return s.prefs.notKept() == NotKept::No && s.records.notKept() == NotKept::No &&
           s.match.notKept() == NotKept::No;
}

// Each store from the parts, the match file last. False, with the error, at the first that fails.
bool ReplaceStores(const ProgressStores& s, const ProgressParts& parts, int& error) {
    // Stops at the first failure, leaving the later stores with their old contents. A second run
    // begins at the record again: writing the same text over a store that already took it does no
    // harm.
    if (!s.records.SaveText(parts.stats)) {
        error = s.records.lastError();
        return false;
    }
    if (!s.prefs.SaveText(parts.prefs)) {
        error = s.prefs.lastError();
        return false;
    }
    // Parts without a match remove the match file; otherwise the old match would stay beside the
    // imported record.
    if (!(parts.match ? s.match.Write(*parts.match) : s.match.Remove())) {
        error = s.match.lastError();
        return false;
    }
    return true;
}

} // namespace

ProgressParts CurrentProgress(const ProgressStores& s) {
    ProgressParts parts{s.prefs.Text(), s.records.Text(), std::nullopt};
    if (std::optional<std::string> text = s.match.Read()) {
        std::string why;
        // The parsed match only tests the text: the parts get the file's own text, unchanged.
        if (MatchFromText(*text, why)) {
            parts.match = std::move(text);
        } else if (s.log) {
            s.log("progress file: " + s.match.path() + " " + why + "; it is left out");
        }
    }
    return parts;
}

ImportResult ImportProgress(const ProgressStores& s, const ProgressParts& parts, int& error) {
    error = 0;
    if (!Kept(s)) {
        return ImportResult::UNCHANGED;
    }
    engine::StoreFile copy = ImportCopy(s);
    if (!copy.Write(ProgressToText(parts))) {
        error = copy.lastError();
        return ImportResult::UNCHANGED;
    }
    if (!ReplaceStores(s, parts, error)) {
        return ImportResult::CUT_SHORT;
    }
    if (!copy.Remove()) {
        // Every store holds the import; the next start only writes them again.
        error = copy.lastError();
        return ImportResult::CUT_SHORT;
    }
    return ImportResult::DONE;
}

UnfinishedImport FinishImport(const ProgressStores& s) {
    if (!Kept(s)) {
        return UnfinishedImport::NONE; // whoever holds the folder finishes it
    }
    engine::StoreFile copy = ImportCopy(s);
    const std::optional<std::string> text = copy.Read();
    if (!text) {
        return UnfinishedImport::NONE;
    }
    const ProgressRead read = ProgressFromText(*text);
    if (!read.parts) {
        copy.MoveAside(read.why);
        return UnfinishedImport::NONE;
    }
    int error = 0;
    // A store that fails short-circuits the removal, so the copy stays for another start to try.
    const bool done = ReplaceStores(s, *read.parts, error) && copy.Remove();
    // `error` is still 0 when only the removal failed, and the copy's own error number is named
    // then.
    if (s.log) {
        s.log(done ? "progress import: the last run ended before its import was finished; it is now"
                   : "progress import: the import the last run left cannot be finished (" +
                         std::string(std::strerror(error != 0 ? error : copy.lastError())) +
                         "); the stores are not used this run");
    }
    return done ? UnfinishedImport::FINISHED : UnfinishedImport::FAILED;
}
