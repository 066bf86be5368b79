#pragma once
// The stock window: its fade group, background and title.
#include "engine/Component.h"
#include "engine/Ui.h"

class RemainingPiecesWindow : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr;
    engine::Image* background = nullptr;
    engine::Label* titleText = nullptr;

    void Awake() override;
    void SetTitleText(bool forIA);
    void EnableControls();
    void DisableControls();
};
