#pragma once
// One file of the data folder, kept by the rules every saved file follows. It is read only
// when it is a regular file under a size cap. A write goes to a temporary file of its own
// beside it (made exclusively, never through a symlink), is synced, renamed over the file, and
// the folder is synced, so a crash leaves the old content or the new one, whole. A damaged file
// is moved aside under a name no earlier copy has, never deleted. A file that is there but
// cannot be read is never replaced: the run then writes nothing over it. Nothing is written
// that is larger than what is read back. A failed save is logged when it starts failing or fails
// for another reason, and when saving works again, with how many failed in between.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class StoreFile {
public:
    using LogFn = std::function<void(const std::string&)>;

    // Why a run keeps its values in memory only (the game tells the player once).
    enum class NotKept { No, UnreadableStore, FolderInUse, NoFolder, NoLastingStorage };

    // `what` names the content in log lines ("preferences"); `fresh` says what a run starts
    // from when the file is moved aside. An empty path keeps nothing on disk (tests).
    StoreFile(std::string path, std::string what, std::string fresh, std::size_t maxBytes,
              LogFn log = {});

    // The whole file; none when there is nothing to use: missing, unreadable (left as it is,
    // and this run writes nothing over it) or no regular file under the cap (moved aside).
    // Temporary files a killed write left behind go first.
    std::optional<std::string> Read();
    // For content the owner found damaged: out of the way, so this run's writes can land.
    void MoveAside(const std::string& why);
    // False when nothing was written: the store keeps nothing, the content is larger than the
    // cap (it would be read as damaged), or the disk refused it.
    bool Write(const std::string& text);
    // The file goes, durably; true when there is none afterwards.
    bool Remove();

    // Told of every write or removal that reached the disk: 0 when it landed, else the error
    // number of the step that failed (ENOSPC, EACCES, EMFILE, ENOENT, ...). A content over the
    // cap is refused as EFBIG. A store that keeps nothing tells nothing.
    using SaveListener = std::function<void(int error)>;
    void SetSaveListener(SaveListener listener) { listener_ = std::move(listener); }
    const SaveListener& saveListener() const { return listener_; }
    std::size_t maxBytes() const { return maxBytes_; }

    // From now on the file is left alone: Read still reads it but moves nothing aside, and
    // Write and Remove change nothing.
    void KeepInMemory(NotKept why) { notKept_ = why; }
    NotKept notKept() const { return notKept_; }
    // Whether this run moved a damaged file out of the way (the player is told).
    bool movedAside() const { return movedAside_; }
    const std::string& path() const { return path_; }
    // The error number of the last write or removal that failed; 0 once one landed.
    int lastError() const { return lastError_; }

    // Test seam: runs after the temporary file is written and synced, before the rename,
    // with the text written.
    std::function<void(const std::string&)> beforeRenameForTesting;
    // Test seam: runs before the file is removed.
    std::function<void()> beforeRemoveForTesting;

private:
    std::string FreeAsideName() const;
    void RemoveStaleTemporaries() const;
    bool WriteTemporary(const std::string& text, std::string& tmp);
    void SyncFolder(const std::string& done, const std::string& undone) const;
    void Log(const std::string& line) const;
    // A save that failed with `error`: logged when the reason is new; told; false.
    bool Failed(int error, const std::string& line);
    // A save that landed: logged when it ends a run of failures; told.
    void Landed();
    std::string path_;
    std::string what_;
    std::string fresh_;
    std::size_t maxBytes_;
    LogFn log_;
    NotKept notKept_ = NotKept::No;
    SaveListener listener_;
    int lastError_ = 0;   // of the last save; 0 once one landed
    int failedSaves_ = 0; // in a row, up to the last save
    bool movedAside_ = false;
};

} // namespace engine
