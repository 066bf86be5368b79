#pragma once
// Hands what the platform has to tell the player (a browser that may clear the game's
// storage, an address option that was ignored, a damaged record set aside) to the notice, a
// frame at a time, and a progress file the player picked to the manager. It sits on the
// manager's object, which is always there, while the notice itself is hidden between notices.
#include "engine/Component.h"

class ProgressNotice;

class PlatformNotices : public engine::Component {
public:
    ProgressNotice* notice = nullptr; // setting

    void Update() override;
};
