#include "cli/ProcessGuard.h"
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void OutOfMemory() {
    // No allocation, no stdio buffer: the memory is gone.
    const ssize_t written = ::write(STDERR_FILENO, kOutOfMemoryLine, std::strlen(kOutOfMemoryLine));
    (void)written;
    std::_Exit(1); // no destructor runs: none gets to save what the failure left half done
}

std::terminate_handler previousTerminate = nullptr;

// A bad_alloc that no new handler saw (an array size past the limit) and that reached a place
// that cannot throw (a routine, a destructor) or nobody caught.
[[noreturn]] void Terminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        } catch (...) {
        }
    }
    if (previousTerminate != nullptr) {
        previousTerminate();
    }
    std::abort();
}

#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
// Caught rather than ignored: an ignored signal stays ignored in the programs the game starts.
void OnFileTooLarge(int) {}
#endif

} // namespace

void GuardProcess() {
    std::set_new_handler(OutOfMemory);
    previousTerminate = std::set_terminate(Terminate);
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
    struct sigaction action {};
    action.sa_handler = OnFileTooLarge;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
#endif
}

} // namespace cli
