#pragma once
// The data folder's three stores taken as one progress file and replaced by one. An import lands
// whole or not at all: the checked file is first written beside the stores
// (progress-import.json), then the record, the preferences and the match file are replaced from
// it, each atomically, and the copy goes. A run killed on the way leaves the copy, and the next
// start that takes the folder finishes the import before it reads any store, so no start ever
// counts, pays or continues from a mix of two folders' stores: the record's marks of what was
// counted and the preferences' mark of the prize paid always come from the same folder.
#include "app/ProgressFile.h"
#include "engine/Prefs.h"
#include "engine/StoreFile.h"
#include <functional>
#include <string>

struct ProgressStores {
    engine::PreferenceStore& prefs;
    engine::PreferenceStore& records; // stats.json
    engine::StoreFile& match;         // match.json
    std::function<void(const std::string&)> log;
};

// Beside the stores while an import is under way.
constexpr const char* kImportFileName = "progress-import.json";

// The stores as they stand: the preferences and the record as they save their values, and the
// match file as it is on disk (none without one; one its start would set aside as damaged is left
// out, and the log says so).
ProgressParts CurrentProgress(const ProgressStores& stores);

enum class ImportResult {
    DONE,
    UNCHANGED, // nothing was written: the stores keep nothing this run, or the first write failed
    CUT_SHORT, // a write after the first failed: the next start finishes the import
};
// `error`: the error number of the write that failed.
ImportResult ImportProgress(const ProgressStores& stores, const ProgressParts& parts, int& error);
enum class UnfinishedImport {
    NONE,     // none was left (or one that was no sound progress file, moved aside)
    FINISHED, // one was, and every store now holds it
    FAILED,   // one was, and a write failed: the stores hold a mix and must not be used
};
// The import a killed run left unfinished, finished before the stores are read.
UnfinishedImport FinishImport(const ProgressStores& stores);
