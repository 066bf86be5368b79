#pragma once
// What the process does when the system refuses it something, set up first thing in main:
//  - a write beyond the file-size limit (ulimit -f) fails with EFBIG and is reported like any
//    other failed write, instead of the signal ending the game;
//  - when memory runs out, one line says so and the game exits with 1 at once: nothing runs on
//    from a half-made change, so no store is written with half a state in it.
namespace cli {

void GuardProcess();

// The line printed when memory runs out.
constexpr const char* kOutOfMemoryLine =
    "dominoes: out of memory; the game stops here, and the saved state is as it was last saved\n";

} // namespace cli
