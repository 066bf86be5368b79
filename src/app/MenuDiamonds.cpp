/*
 * Writes GameManager's diamond count into the label on the same node, doing nothing while either
 * is missing.
 */
#include "app/MenuDiamonds.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include <string>

void MenuDiamonds::Update() {
    auto* label = node().GetComponent<engine::Label>();
    if (label != nullptr && GameManager::Instance != nullptr) {
        label->SetText("x " + std::to_string(GameManager::Instance->diamonds_));
    }
}
