#include "ui/QuestionWindow.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/WindowFade.h"
#include <utility>

namespace {

void Click() {
    PlayButtonClick();
}

} // namespace

void QuestionWindow::Ask(std::function<void()> onConfirm) {
    onConfirm_ = std::move(onConfirm);
    node().SetActive(true);
    StartRoutine(CR_FadeIn());
}

bool QuestionWindow::IsAsking() const {
    return node().activeInHierarchy();
}

engine::Routine QuestionWindow::CR_FadeIn() {
    if (CG == nullptr) {
        co_return;
    }
    CG->SetLive(false); // no answer before the question can be read
    co_await ui::CR_Fade({CG, true});
    CG->SetLive(true);
}

void QuestionWindow::Hide() {
    node().SetActive(false);
}

void QuestionWindow::PressConfirmButton() {
    Click();
    Hide();
    // Taken first: the action may ask again, or end the scene that holds this window.
    if (auto action = std::exchange(onConfirm_, nullptr)) {
        action();
    }
}

void QuestionWindow::PressCancelButton() {
    Click();
    onConfirm_ = nullptr;
    Hide();
}
