/*
 * Compares failing() before and after each save: while the preferences fail, a failure of the
 * record tells nothing new.
 */
#include "app/SaveWatch.h"
#include <algorithm>

bool SaveWatch::failing() const {
    return std::any_of(failing_.begin(), failing_.end(), [](bool f) { return f; });
}

void SaveWatch::Saved(File file, int error) {
    const bool before = failing();
    failing_[static_cast<std::size_t>(file)] = error != 0;
    const bool after = failing();
    if (before != after && tell_) {
        tell_(after, error);
    }
}
