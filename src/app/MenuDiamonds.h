#pragma once
// Keeps its label on the diamond count ("x 12"), every frame, so a purchase shows at once.
#include "engine/Component.h"

class MenuDiamonds : public engine::Component {
public:
    void Update() override;
};
