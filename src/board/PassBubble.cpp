/*
 * Runs the bubble as one routine that fades CG in, holds for holdSeconds, fades out and
 * deactivates the node, whose active flag doubles as the shown state.
 */
#include "board/PassBubble.h"
#include "engine/Fade.h"
#include "engine/Node.h"
#include "engine/Ui.h"

void PassBubble::Show() {
    Hide(); // a bubble still up starts over
    node().SetActive(true);
    if (CG != nullptr) {
        CG->alpha = 0;
    }
    StartRoutine(CR_Show());
}

void PassBubble::Hide() {
    node().SetActive(false); // its routine stops with it
}

bool PassBubble::IsShown() const {
    return node().activeSelf();
}

engine::Routine PassBubble::CR_Show() {
    co_await engine::CR_Fade({CG, true});
    co_await engine::Seconds{holdSeconds};
    co_await engine::CR_Fade({CG, false});
    node().SetActive(false);
}
