// Times a program's start-up to its first drawn frame, exit excluded: starts the command
// (no shell), reads its output until a line containing "first frame drawn" and prints the
// milliseconds from just before the start to that line. The program then runs to its end.
//   first_frame COMMAND [ARGS...]
// Exit: the command's status, or 1 when it never reported a first frame.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool ReadsMarker(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
        } else if (line.find("first frame drawn") != std::string::npos) {
            return true;
        } else {
            line.clear();
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame COMMAND [ARGS...]\n");
        return 2;
    }
    int out[2];
    if (pipe(out) != 0) {
        std::perror("first_frame: pipe");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(argv[1], argv + 1);
        std::perror("first_frame: exec");
        _exit(127);
    }
    close(out[1]);
    const bool seen = ReadsMarker(out[0]);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char sink[4096];
    while (read(out[0], sink, sizeof sink) > 0) {
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!seen) {
        std::fprintf(stderr, "first_frame: %s never reported a first frame\n", argv[1]);
        return 1;
    }
    std::printf("%.2f ms\n", ms);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
