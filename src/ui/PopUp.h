#pragma once
// A pop-up panel with a win message (time, new-record mark), a help message and a no-more-moves
// message. Nothing in the game opens it yet.
#include "engine/Component.h"
#include <string>

namespace engine {
class FadeGroup;
class Label;
class Node;
} // namespace engine

class PopUp : public engine::Component {
public:
    engine::Node* WinElements = nullptr;
    engine::Label* timeText = nullptr;
    engine::Node* newRecordGO = nullptr;
    engine::Node* HelpElements = nullptr;
    engine::Node* NoMoreMovesElements = nullptr;
    engine::FadeGroup* canvasGroup_ = nullptr;

    void Start() override;
    void SetWinWindow(const std::string& time, bool isNewRecord);
    void SetHelpWindow();
    void EnableControls(bool enable);
};
