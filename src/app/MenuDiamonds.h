#pragma once
// Keeps its label on the diamond count ("x 12"), every frame, so a purchase shows at once.
#include "engine/Component.h"

class GameManager;

class MenuDiamonds : public engine::Component {
public:
    const GameManager* manager = nullptr; // keeps the count; from the scene builder
    void Update() override;
};
