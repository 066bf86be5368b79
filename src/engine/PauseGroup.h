#pragma once
// A subtree whose clock can stand still. While its group is paused the components below it
// neither start nor update, their routines do not resume and their timed waits do not run
// down, presses pass them by, and their time() stands still; they are still drawn. The
// nearest group above a node decides, so a group that is not paused keeps a window live over a
// paused scene.
#include "engine/Component.h"

namespace engine {

class PauseGroup : public Component {
public:
    PauseGroup() { AddRole(kRolePauseGroup); }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The game clock less every stretch spent paused.
    double time() const;
    void OnDestroy() override;

private:
    bool paused_ = false;
    double frozenAt_ = 0;
    double pausedFor_ = 0;
};

} // namespace engine
