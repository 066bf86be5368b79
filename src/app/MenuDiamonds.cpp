/*
 * Finds the label on its own node each frame, and leaves it alone when no manager is set.
 */
#include "app/MenuDiamonds.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include <string>

void MenuDiamonds::Update() {
    auto* label = node().GetComponent<engine::Label>();
    if (label != nullptr && manager != nullptr) {
        label->SetText("x " + std::to_string(manager->diamonds_));
    }
}
