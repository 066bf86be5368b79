#include "app/ProgressNotice.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "texts/SetText.h"
#include <cerrno>

namespace {
constexpr const char* kNotKeptHeadline = "progressNotKept";
} // namespace

std::string ProgressNotice::ReasonCode(engine::PreferenceStore::NotKept why) {
    using NotKept = engine::PreferenceStore::NotKept;
    switch (why) {
    case NotKept::No:
        return {};
    case NotKept::UnreadableStore:
        return "notKept_unreadable";
    case NotKept::FolderInUse:
        return "notKept_inUse";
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

void ProgressNotice::Start() {
    if (shown_) {
        return;
    }
    // The store's reason first; else the match file's own (one that is there but unreadable).
    std::string code = ReasonCode(world().prefs().notKept());
    if (code.empty()) {
        code = ReasonCode(world().savedGame().notKept());
    }
    if (code.empty()) {
        node().SetActive(false);
        return;
    }
    Show(code);
}

void ProgressNotice::Show(const std::string& reasonCode) {
    world().Log("notice shown: progress will not be kept (" + reasonCode + ")");
    Present(kNotKeptHeadline, reasonCode);
}

void ProgressNotice::ShowSaveFailed(int error) {
    const std::string code = FailureCode(error);
    world().Log("notice shown: progress could not be saved (" + code + ")");
    Present("progressNotSaved", code);
}

void ProgressNotice::ShowSavingBack() {
    world().Log("notice shown: saving works again");
    Present("savingBack", "savingBack_detail");
}

void ProgressNotice::Present(const std::string& headlineCode, const std::string& reasonCode) {
    shown_ = true;
    for (auto [label, code] : {std::pair{headlineText, &headlineCode}, {reasonText, &reasonCode}}) {
        if (label != nullptr) {
            label->textCode = *code;
            label->textChanged = false; // the label takes the new code
        }
    }
    if (routine_ >= 0) {
        StopRoutine(routine_);
    }
    node().SetActive(true);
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
    routine_ = -1;
    node().SetActive(false);
}
