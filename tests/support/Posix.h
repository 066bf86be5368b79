#pragma once
// The WebAssembly build runs the suites under Node on emscripten's file system: one program,
// no child processes, no FIFOs, no locks between programs, and no permissions that bind. Tests
// of those skip there; in a browser each page is one copy of the game with its own files.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_POSIX(what) GTEST_SKIP() << "WebAssembly has no " << (what)
#else
#define SKIP_WITHOUT_POSIX(what) static_cast<void>(what)
#endif
