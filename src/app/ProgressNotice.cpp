#include "app/ProgressNotice.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "texts/SetText.h"
#include <cerrno>

namespace {

// The line under the headline for each store that was moved aside this run.
constexpr const char* kSetAsideHeadline = "storeSetAside";

// Whether saves land is one state: its newest word replaces the one on screen.
bool AboutSaving(const engine::Notice& notice) {
    return notice.headline == "progressNotSaved" || notice.headline == "savingBack";
}

void ShowCode(SetText* label, const std::string& code) {
    if (label != nullptr) {
        label->textCode = code;
        label->textChanged = false; // the label takes the new code
    }
}

} // namespace

std::string ProgressNotice::ReasonCode(engine::PreferenceStore::NotKept why, bool inBrowser) {
    using NotKept = engine::PreferenceStore::NotKept;
    switch (why) {
    case NotKept::No:
        return {};
    case NotKept::UnreadableStore:
        return "notKept_unreadable";
    case NotKept::FolderInUse:
        return inBrowser ? "notKept_otherTab" : "notKept_inUse";
    case NotKept::NoFolder:
        return "notKept_noFolder";
    case NotKept::NoLastingStorage:
        return "notKept_noLastingStorage";
    }
    return {};
}

std::string ProgressNotice::FailureCode(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "saveFailed_noSpace";
    case EACCES:
    case EPERM:
    case EROFS:
        return "saveFailed_notAllowed";
    case EMFILE:
    case ENFILE:
        return "saveFailed_tooManyFiles";
    case ENOENT:
    case ENOTDIR:
        return "saveFailed_folderGone"; // renamed or removed while the game ran
    default:
        return "saveFailed_other";
    }
}

void ProgressNotice::ShowSaveFailed(int error) {
    Show(engine::Notice{"progressNotSaved", FailureCode(error)});
}

void ProgressNotice::ShowSavingBack() {
    Show(engine::Notice{"savingBack", "savingBack_detail"});
}

void ProgressNotice::Start() {
    started_ = true;
    // The store's reason first; else the match file's own (one that is there but unreadable).
    const bool browser = world().platform().facts.inBrowser;
    std::string code = ReasonCode(world().prefs().notKept(), browser);
    if (code.empty()) {
        code = ReasonCode(world().savedGame().notKept(), browser);
    }
    std::deque<engine::Notice> first;
    if (!code.empty()) {
        first.push_back({kNotKeptHeadline, code});
    }
    const std::pair<bool, const char*> setAside[] = {
        {world().prefs().movedAside(), "setAside_prefs"},
        {world().records().movedAside(), "setAside_stats"},
        {world().savedGame().movedAside(), "setAside_match"},
    };
    for (const auto& [moved, detail] : setAside) {
        if (moved) {
            first.push_back({kSetAsideHeadline, detail});
        }
    }
    // What was asked before the first frame follows what the stores say.
    waiting_.insert(waiting_.begin(), first.begin(), first.end());
    if (!showing_ && !waiting_.empty()) {
        ShowNow(waiting_.front());
        waiting_.pop_front();
    } else if (!showing_) {
        node().SetActive(false);
    }
}

void ProgressNotice::Show(const std::string& reasonCode) {
    Show(engine::Notice{kNotKeptHeadline, reasonCode});
}

void ProgressNotice::Show(const engine::Notice& notice) {
    // A notice hidden from outside (its node switched off) is over, whatever its routine was at.
    showing_ = showing_ && node().activeSelf();
    if (showing_ && AboutSaving(notice) && AboutSaving(current_)) {
        ShowNow(notice);
        return;
    }
    if (showing_ || !started_) {
        waiting_.push_back(notice);
        node().SetActive(true); // so that it starts, and shows what waits
        return;
    }
    ShowNow(notice);
}

void ProgressNotice::ShowNow(const engine::Notice& notice) {
    showing_ = true;
    current_ = notice;
    if (notice.headline == kNotKeptHeadline) {
        world().Log("notice shown: progress will not be kept (" + notice.detail + ")");
    } else if (notice.headline == "progressNotSaved") {
        world().Log("notice shown: progress could not be saved (" + notice.detail + ")");
    } else if (notice.headline == "savingBack") {
        world().Log("notice shown: saving works again");
    } else {
        world().Log("notice shown: " + notice.headline + " (" + notice.detail + ")");
    }
    ShowCode(headlineText, notice.headline);
    ShowCode(reasonText, notice.detail);
    node().SetActive(true);
    if (routine_ >= 0) {
        StopRoutine(routine_);
    }
    routine_ = StartRoutine(CR_Show());
}

void ProgressNotice::SetAlpha(float alpha) {
    if (group != nullptr) {
        group->alpha = alpha;
    }
}

engine::Routine ProgressNotice::CR_Show() {
    auto show = [this](float alpha) {
        SetAlpha(alpha);
    };
    // A notice already showing goes on from where its fade stands, without a flicker.
    const float shownAlready = group != nullptr ? engine::Clamp01(group->alpha) : 0;
    engine::TweenPace in = engine::TweenPace().Every(engine::WaitKind::NextFrame);
    in.HeadStart(static_cast<double>(shownAlready * fadeSeconds));
    co_await engine::Tween(0.0f, 1.0f, fadeSeconds, show, std::move(in));
    co_await engine::Seconds{holdSeconds};
    engine::TweenPace out = engine::TweenPace().Every(engine::WaitKind::NextFrame);
    co_await engine::Tween(1.0f, 0.0f, fadeSeconds, show, std::move(out));
    showing_ = false;
    routine_ = -1;
    if (!waiting_.empty()) {
        const engine::Notice next = waiting_.front();
        waiting_.pop_front();
        ShowNow(next);
        co_return;
    }
    node().SetActive(false);
}
