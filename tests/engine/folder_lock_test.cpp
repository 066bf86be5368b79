// The data folder's lock: one holder at a time, released with its holder however it ends,
// never inherited by a program the game starts, not undone by deleting its file, and nothing
// planted can take its place.
#include "engine/FolderLock.h"
#include "support/Posix.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FolderLock;
using Result = FolderLock::Result;

// Checks a folder lock through the results that FolderLock::Take gives while another holder lives,
// dies or has its lock file tampered with. Rivals are either a second Take in this process or a
// forked Holder, and Program stands for a child that outlives the lock. Locks are released by
// leaving a scope or by killing the process, so the blocks and the explicit Kill calls decide what
// the next Take finds.
struct FolderLockFixture : ::testing::Test {
    testing_support::TempDir temp;
    const fs::path& dir = temp.path;
    fs::path LockFile() const { return dir / FolderLock::kFileName; }
};

// A program started from this process, running until its input closes: whatever descriptors
// it inherited stay open as long as it runs. It is running once it has said so.
struct Program {
    pid_t pid = -1;
    int input = -1;
    Program() {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return;
        }
        // The child's ends of the pipes become its input and output. Other descriptors pass
        // through exec unless they are marked close-on-exec, which is what the test of started
        // programs relies on.
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            ::execl("/bin/sh", "sh", "-c", "echo started; read line", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // The shell's read blocks for as long as this write end is open, so the program's life is
        // tied to this object.
        input = in[1];
        char said = 0;
        // Waits for the first byte of "started", which proves that exec has happened. Until exec a
        // forked child holds copies of even the close-on-exec descriptors, so going on earlier
        // could find the folder locked by chance.
        EXPECT_EQ(::read(out[0], &said, 1), 1);
        ::close(out[0]);
    }
    // Closing the input ends the shell's read and with it the shell. The close must come before
    // the wait, which would otherwise block forever.
    ~Program() {
        ::close(input);
        ::waitpid(pid, nullptr, 0);
    }
};

// Another copy of the game: a process that takes the folder's lock and holds it until killed.
struct Holder {
    pid_t pid = -1;
    bool held = false;
    explicit Holder(const fs::path& dir) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            // Taken after the fork, so the child owns the lock and the test process never holds
            // it. The lock stays in scope during the pause below.
            const FolderLock lock = FolderLock::Take(dir.string());
            const char said = lock.result() == Result::Held ? 'y' : 'n';
            if (::write(ready[1], &said, 1) == 1) {
                ::pause();
            }
            ::_exit(0);
        }
        char said = 0;
        // The read blocks until the child has tried the lock, so held is settled when the
        // constructor returns. An 'n' leaves it false, though the child still waits to be killed.
        held = pid > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // A copy would kill and reap the same process a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { Kill(); }
    // SIGKILL cannot be caught, so no destructor runs in the child and only the system can release
    // its lock. Waiting for the child makes sure that it is gone before the caller tries the
    // folder again.
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            // Makes a later call, such as the destructor's after an explicit Kill, do nothing
            // instead of signalling a number the system may have given to another process.
            pid = -1;
        }
    }
};

} // namespace

TEST_F(FolderLockFixture, OneHolderAtATimeAndTheFolderIsFreeWhenItGoes) {
    SKIP_WITHOUT_POSIX("locks between programs");
    {
        const FolderLock first = FolderLock::Take(dir.string());
        ASSERT_EQ(first.result(), Result::Held) << first.problem();
        // The same process is refused too, so the lock belongs to the object that took it and not
        // to the process as a whole.
        const FolderLock second = FolderLock::Take(dir.string());
        EXPECT_EQ(second.result(), Result::Taken);
    }
    EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Held);
}

TEST_F(FolderLockFixture, AHolderKilledOutrightLeavesNoStaleLock) {
    SKIP_WITHOUT_POSIX("processes to kill");
    Holder holder(dir);
    ASSERT_TRUE(holder.held);
    EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Taken);
    holder.Kill();
    EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Held);
}

// Each case takes the lock in another process, changes the lock file under it, and expects the
// folder to stay taken until that process dies. All cases share one folder, so each must leave it
// free for the next.
TEST_F(FolderLockFixture, DeletingOrReplacingTheLockFileDoesNotFreeTheFolder) {
    SKIP_WITHOUT_POSIX("locks between programs");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> undo;
    };
    const Case cases[] = {
        {"deleted",
         [](const fs::path& lock) {
             fs::remove(lock);
         }},
        {"deleted and made again",
         [](const fs::path& lock) {
             fs::remove(lock);
             // The new file has the old name but is a different file, so a lock on the removed one
             // does not cover it.
             std::ofstream(lock) << "";
         }},
        {"replaced by another file",
         [](const fs::path& lock) {
             const fs::path other = lock.string() + ".new";
             std::ofstream(other) << "";
             // The rename puts the other file in place in one step, so the name is never absent,
             // unlike in the case before.
             fs::rename(other, lock);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder first(dir);
        ASSERT_TRUE(first.held);
        // The file is what a build that knows nothing of the folder's lock takes.
        const int file = ::open(LockFile().c_str(), O_RDONLY | O_CLOEXEC);
        // LOCK_NB makes a held lock fail at once instead of waiting for the holder, which would
        // hang the test.
        EXPECT_NE(::flock(file, LOCK_EX | LOCK_NB), 0) << "the lock file is free";
        ::close(file);
        c.undo(LockFile());
        EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Taken);
        // The holder's destructor would run only at the end of the loop body, too late for the
        // check below.
        first.Kill();
        EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Held);
    }
}

TEST_F(FolderLockFixture, AProgramTheGameStartsDoesNotKeepTheFolderLocked) {
    SKIP_WITHOUT_POSIX("programs to start");
    // Declared outside the block so that the program, started while the lock is held, is still
    // running when the lock is released.
    std::optional<Program> opener;
    {
        const FolderLock lock = FolderLock::Take(dir.string());
        ASSERT_EQ(lock.result(), Result::Held);
        opener.emplace(); // as opening a link starts the system's opener, which outlives it
    }
    EXPECT_EQ(FolderLock::Take(dir.string()).result(), Result::Held);
}

TEST_F(FolderLockFixture, NothingPlantedOrMissingPassesForTheLock) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        // The folder handed to Take. It differs from the fixture's folder only in the first case,
        // where nothing is planted.
        std::string folder;
    };
    const fs::path elsewhere = dir / "elsewhere";
    const Case cases[] = {
        {"no folder", [](const fs::path&) {}, (dir / "missing").string()},
        {"a symlink to a file elsewhere",
         [&](const fs::path& lock) {
             std::ofstream(elsewhere) << "";
             fs::create_symlink(elsewhere, lock);
         },
         dir.string()},
        {"a directory", [](const fs::path& lock) { fs::create_directories(lock); }, dir.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case planted. For a symlink this removes the link itself and
        // not the file it points to.
        fs::remove_all(LockFile());
        c.plant(LockFile());
        const FolderLock lock = FolderLock::Take(c.folder);
        EXPECT_EQ(lock.result(), Result::NoFolder);
        EXPECT_FALSE(lock.problem().empty());
    }
}

TEST_F(FolderLockFixture, AReadOnlyFolderStillLocksAnEarlierLockFileAndIsOtherwiseUnlocked) {
    SKIP_WITHOUT_POSIX("permissions that bind");
    // Others get the same rights as the owner, so a process that is not the owner can still list
    // and enter the folder but not write to it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const auto take = [this] {
        return static_cast<int>(FolderLock::Take(dir.string()).result());
    };
    // With no lock file there and no right to make one, the answer is Unlocked, which is distinct
    // from both Taken and NoFolder.
    EXPECT_EQ(testing_support::RunUnprivileged(take), static_cast<int>(Result::Unlocked));
    fs::permissions(dir, fs::perms::owner_all);
    FolderLock::Take(dir.string()); // leaves its lock file behind
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Now neither the folder nor the file can be written, so Held shows that read access to an
    // existing lock file is enough.
    fs::permissions(LockFile(), fs::perms::owner_read | fs::perms::others_read);
    EXPECT_EQ(testing_support::RunUnprivileged(take), static_cast<int>(Result::Held));
}
