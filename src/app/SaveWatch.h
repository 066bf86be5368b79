#pragma once
// Follows every save of the run's files (the preferences, the record, the match) as each file
// tells it: saving fails once any file's last save did not land, and works again once every
// file's last one did. Each change is told once, so a full disk shows one notice, not one for
// every turn.
#include <array>
#include <functional>

class SaveWatch {
public:
    enum class File : int { PREFS = 0, RECORDS, MATCH };
    // `failing` true with the error number of the save that began the failures; false once
    // saving works again.
    using Tell = std::function<void(bool failing, int error)>;

    explicit SaveWatch(Tell tell = {}) : tell_(std::move(tell)) {}
    // One save of `file`: 0 when it landed, else its error number.
    void Saved(File file, int error);
    bool failing() const;

private:
    Tell tell_;
    std::array<bool, 3> failing_{};
};
