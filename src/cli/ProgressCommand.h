#pragma once
// --export FILE and --import FILE: the data folder's stores written to one progress file, or
// replaced by one, with no window and no game. Both take the folder's lock as a game does, so
// neither runs beside a copy of the game that holds the folder. An import is checked whole before
// the folder is touched; a refused one leaves every store as it was.
#include "cli/CommandLine.h"
#include <string>

namespace cli {

// The exit code: 0 done; 1 refused or failed, with one line on stderr saying why.
int RunProgressCommand(const Options& options, const std::string& dataDir);

} // namespace cli
