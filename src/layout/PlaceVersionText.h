#pragma once
// Places the version label at the same fraction of the screen from its anchor corner in both
// directions, the fraction taken of the parent's height or width.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

enum class UIReferences { VERTICAL = 0, HORIZONTAL = 1 };

class PlaceVersionText : public engine::Component {
public:
    UIReferences reference = UIReferences::VERTICAL; // setting
    float offset = 0;                                // setting: fraction of the parent's side
    engine::RectTransform* parentCanvasRT = nullptr; // taken on start
    engine::RectTransform* RT_ = nullptr;            // taken on start

    void Start() override;

    void OnScreenResized() override { Start(); }
    void SetPosition();
};
