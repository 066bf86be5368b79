#pragma once
// The settings panel's way to put the game on the home screen, shown only where the platform
// offers one: beside the statistics button, which then gives it half the row. Where the
// browser has an install prompt the button brings it up; where it has none (Safari), the
// button tells how to add the game to the home screen.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {
class Node;
class RectTransform;
} // namespace engine

class ProgressNotice;

class InstallRow : public engine::Component {
public:
    engine::Node* installButton = nullptr;       // setting
    engine::RectTransform* statistics = nullptr; // setting: the button that shares the row
    engine::Vec2 statisticsAlone{0, 0};          // setting: its place without an offer...
    engine::Vec2 statisticsAloneSize{640, 150};  // setting
    engine::Vec2 statisticsPaired{-212, 0};      // setting: ...and beside the install button
    engine::Vec2 statisticsPairedSize{410, 150}; // setting
    ProgressNotice* notice = nullptr;            // setting: where the instructions show

    void Update() override;
    void PressInstall();

private:
    void ShowOffer(engine::InstallOffer offer);
    bool shown_ = false;
    engine::InstallOffer offer_ = engine::InstallOffer::None;
};
