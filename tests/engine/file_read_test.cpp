// Reading a whole file someone else may have put in place: what is read, what is refused
// unopened, and that nothing where a file should be can hang the reader or fill its memory.
#include "engine/FileRead.h"
#include "support/TempDir.h"
#include "support/Posix.h"
#include "support/Unprivileged.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using Status = FileRead::Status;

constexpr std::size_t kCap = 1024;

struct FileReadFixture : ::testing::Test {
    testing_support::TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path file = dir / "data";
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
};

struct Case {
    const char* name;
    std::function<void(FileReadFixture&)> plant;
    Status status;
    const char* problem;
};

const Case kCases[] = {
    {"a small file", [](FileReadFixture& f) { f.Write("hello"); }, Status::Ok, ""},
    {"an empty file", [](FileReadFixture& f) { f.Write(""); }, Status::Ok, ""},
    {"exactly the cap", [](FileReadFixture& f) { f.Write(std::string(kCap, 'x')); }, Status::Ok,
     ""},
    {"one byte over the cap", [](FileReadFixture& f) { f.Write(std::string(kCap + 1, 'x')); },
     Status::TooLarge, "is larger than 1024 bytes"},
    {"nothing there", [](FileReadFixture&) {}, Status::Missing, "does not exist"},
    {"a dangling symlink", [](FileReadFixture& f) { fs::create_symlink(f.dir / "gone", f.file); },
     Status::Missing, "does not exist"},
    {"a directory", [](FileReadFixture& f) { fs::create_directories(f.file); }, Status::NotRegular,
     "is a directory"},
    // Opening a FIFO for reading waits for a writer: the reader must not get that far.
#if !defined(__EMSCRIPTEN__) // its file systems make no FIFOs
    {"a fifo", [](FileReadFixture& f) { ASSERT_EQ(::mkfifo(f.file.c_str(), 0644), 0); },
     Status::NotRegular, "is not a regular file"},
#endif
    // Endless bytes: read as a file it would fill the memory.
    {"a device behind a symlink",
     [](FileReadFixture& f) { fs::create_symlink("/dev/zero", f.file); }, Status::NotRegular,
     "is not a regular file"},
};

class FileReadCases : public FileReadFixture, public ::testing::WithParamInterface<Case> {};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

TEST_P(FileReadCases, ReadsRegularFilesUpToTheCapAndNamesEverythingElse) {
    const Case& c = GetParam();
    c.plant(*this);
    const FileRead read = engine::ReadRegularFile(file.string(), kCap);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.problem, c.problem);
    if (read.status == Status::Ok) {
        EXPECT_EQ(read.bytes.size(), fs::file_size(file));
    } else {
        EXPECT_TRUE(read.bytes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileReadCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

TEST_F(FileReadFixture, AFileItsReaderMayNotOpenIsUnreadableNotMissing) {
    SKIP_WITHOUT_POSIX("permissions that bind");
    Write("secret");
    fs::permissions(file, fs::perms::none);
    const int status = testing_support::RunUnprivileged([this] {
        const FileRead read = engine::ReadRegularFile(file.string(), kCap);
        return read.status == Status::Unreadable &&
                       read.problem == "cannot be read (Permission denied)"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
}
