/*
 * Looks for a reason why progress is not kept and, if there is one, plays a fade in, hold and fade
 * out as one coroutine. Start asks the two stores and passes the first reason on to Show, which
 * can also be called directly with another text code. With no reason the node is simply switched
 * off.
 */
#include "app/ProgressNotice.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "texts/SetText.h"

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

void ProgressNotice::Start() {
    // Show may already have run; going on could switch its notice off or start a second routine
    // over it.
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
    shown_ = true;
    world().Log("notice shown: progress will not be kept (" + reasonCode + ")");
    if (reasonText != nullptr) {
        reasonText->textCode = reasonCode;
        reasonText->textChanged = false; // the label takes the new code
    }
    node().SetActive(true);
    StartRoutine(CR_Show());
}

bool ProgressNotice::Fade(double start, bool in) {
    // At the default 0.4 s, 0.1 s after the start gives t = 0.25: alpha 0.25 fading in, 0.75
    // fading out. A length of zero counts as complete at once and avoids the division.
    const float t = fadeSeconds > 0 ? static_cast<float>((time() - start) / fadeSeconds) : 1;
    if (group != nullptr) {
        group->alpha = in ? engine::Clamp01(t) : 1 - engine::Clamp01(t);
    }
    return t < 1;
}

engine::Routine ProgressNotice::CR_Show() {
    double start = time();
    while (Fade(start, true)) {
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{holdSeconds};
    start = time();
    while (Fade(start, false)) {
        co_await engine::NextFrame{};
    }
    node().SetActive(false);
}
