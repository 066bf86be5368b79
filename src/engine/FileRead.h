#pragma once
// Reading a whole file that someone else may have put in place: only a regular file is read,
// and only up to a size cap, so a FIFO, a device or a huge file where the file should be can
// neither hang the game nor fill its memory.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
    enum class Status {
        Ok,
        Missing,    // nothing at the path
        Unreadable, // it is there but cannot be opened or read (permissions, I/O)
        NotRegular, // a directory, FIFO, device or socket
        TooLarge,   // a regular file above the cap
    };
    Status status = Status::Missing;
    std::string bytes;   // the whole content when Ok
    std::string problem; // what is wrong, to follow the file's name in a message
};

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// "1 MB", "16 MB" or "300 bytes": a cap as a message names it.
std::string SizeText(std::size_t bytes);

} // namespace engine
