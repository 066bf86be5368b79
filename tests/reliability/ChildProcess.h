#pragma once
// Runs a program as a child process: to its end, or until the caller has read enough of one
// of its output streams and kills it.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

struct Outcome {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;
    std::string err; // what it wrote on stderr
};

// How the child starts: without root's powers over permissions (as testing_support::DropRoot
// does), without some environment variables, and with no file it writes growing past a size
// (a write past it fails with EFBIG, as on a disk that is full).
struct Launch {
    bool unprivileged = false;
    std::vector<std::string> unset;
    long fileSizeLimit = -1; // bytes; -1 for none
};

// The program, or when a user without root's powers could not run it where it is (a build
// under a private home folder), a copy of it and its assets that anyone can run.
std::string ProgramForAnyUser(const std::string& program);

// Runs to the end; stdout is dropped, stderr kept.
Outcome RunProgram(const std::vector<std::string>& argv, const Launch& launch = {});

class Child {
public:
    // `watchStdout` picks the stream Read() sees; the other one is dropped.
    Child(const std::vector<std::string>& argv, bool watchStdout, const Launch& launch = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads what the child writes until `enough` says so or the stream ends; false at its end.
    bool ReadUntil(const std::function<bool(const std::string& soFar)>& enough);
    // SIGKILL, then the rest of the stream and the exit status.
    Outcome Kill();
    // The rest of the stream and the exit status.
    Outcome Wait();
    const std::string& text() const { return text_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string text_;
};

} // namespace reliability
