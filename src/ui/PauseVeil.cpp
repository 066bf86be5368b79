/*
 * Covers the game when focus is lost and uncovers it only on a touch or key that comes after focus
 * has returned, then calls onHidden.
 */
#include "ui/PauseVeil.h"
#include "engine/Node.h"
#include "engine/World.h"

void PauseVeil::Awake() {
    if (veil != nullptr) {
        veil->SetActive(!world().input().focused()); // a scene opened while the window is away
    }
}

void PauseVeil::OnFocusChanged(bool focused) {
    if (veil == nullptr) {
        return;
    }
    if (!focused) {
        veil->SetActive(true);
    }
    focusBack_ = focused;
}

bool PauseVeil::OnKey(const engine::KeyEvent&) {
    if (!IsShown()) {
        return false;
    }
    // While focus is still away this leaves the veil up, yet the key is taken all the same.
    Touched();
    return true; // the key only answers the veil
}

void PauseVeil::Touched() {
    if (focusBack_ && veil != nullptr && veil->activeSelf()) {
        veil->SetActive(false);
        if (onHidden) {
            onHidden();
        }
    }
}

bool PauseVeil::IsShown() const {
    return veil != nullptr && veil->activeInHierarchy();
}
