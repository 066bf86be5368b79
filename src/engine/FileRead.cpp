#include "engine/FileRead.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kChunk = std::size_t{64} << 10;

FileRead Failed(FileRead::Status status, std::string problem) {
    return {status, {}, std::move(problem)};
}

FileRead FromErrno(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return Failed(FileRead::Status::Missing, "does not exist");
    }
    return Failed(FileRead::Status::Unreadable,
                  std::string("cannot be read (") + std::strerror(error) + ")");
}

// Ok when the file's kind and size let it be read.
FileRead CheckKind(const struct stat& st, std::size_t maxBytes) {
    if (S_ISDIR(st.st_mode)) {
        return Failed(FileRead::Status::NotRegular, "is a directory");
    }
    if (!S_ISREG(st.st_mode)) {
        return Failed(FileRead::Status::NotRegular, "is not a regular file");
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        return Failed(FileRead::Status::TooLarge, "is larger than " + SizeText(maxBytes));
    }
    return {FileRead::Status::Ok, {}, {}};
}

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

} // namespace

std::string SizeText(std::size_t bytes) {
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return FromErrno(errno);
    }
    if (FileRead kind = CheckKind(st, maxBytes); kind.status != FileRead::Status::Ok) {
        return kind;
    }
    // O_NONBLOCK: should a FIFO be swapped in after the look, opening it does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return FromErrno(errno);
    }
    const Descriptor closer{fd};
    if (::fstat(fd, &st) != 0) {
        return FromErrno(errno);
    }
    if (FileRead kind = CheckKind(st, maxBytes); kind.status != FileRead::Status::Ok) {
        return kind;
    }
    FileRead read{FileRead::Status::Ok, {}, {}};
    // The file may grow while it is read: one byte past the cap is enough to know.
    while (read.bytes.size() <= maxBytes) {
        const std::size_t at = read.bytes.size();
        read.bytes.resize(at + kChunk);
        const ssize_t n = ::read(fd, read.bytes.data() + at, kChunk);
        read.bytes.resize(at + static_cast<std::size_t>(n > 0 ? n : 0));
        if (n == 0) {
            return read;
        }
        if (n < 0 && errno != EINTR) {
            return FromErrno(errno);
        }
    }
    return Failed(FileRead::Status::TooLarge, "is larger than " + SizeText(maxBytes));
}

} // namespace engine
