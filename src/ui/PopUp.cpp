/*
 * Switches one panel between its win and help contents by turning child nodes on and off, skipping
 * nodes that are not set. Both setters arrange the contents first and activate the panel last.
 */
#include "ui/PopUp.h"
#include "engine/Node.h"
#include "engine/Ui.h"

namespace {

void Show(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

} // namespace

void PopUp::Start() {
    canvasGroup_ = node().GetComponent<engine::FadeGroup>();
}

void PopUp::SetWinWindow(const std::string& time, bool isNewRecord) {
    Show(HelpElements, false);
    if (timeText != nullptr) {
        timeText->SetText(time);
    }
    Show(newRecordGO, isNewRecord);
    Show(WinElements, true);
    node().SetActive(true);
}

void PopUp::SetHelpWindow() {
    Show(WinElements, false);
    Show(HelpElements, true);
    node().SetActive(true);
}

// May be called before Start has looked up the group, so it finds the group itself then; a node
// without one is left unchanged.
void PopUp::EnableControls(bool enable) {
    if (canvasGroup_ == nullptr) {
        canvasGroup_ = node().GetComponent<engine::FadeGroup>(); // asked before its first frame
    }
    if (canvasGroup_ != nullptr) {
        canvasGroup_->SetLive(enable);
    }
}
