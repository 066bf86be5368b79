#pragma once
// Gives the more-games button the anchors of a reference rectangle.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class MoreGamesButtonResizer : public engine::Component {
public:
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    engine::RectTransform* referenceRT = nullptr;

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
