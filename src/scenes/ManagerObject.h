#pragma once
// The application manager's object as the first scene places it: the manager with all its
// settings, the scene-change overlay and the internal-test notice.
#include "engine/Node.h"
#include "engine/World.h"
#include "round/MatchRules.h"

// Builds the object under `parent`; its components wake when the build ends. When a manager
// already exists the new copy removes itself at once: check IsAlive() on the result before
// using it.
// Testers' switches: the internal-test notice and the on-screen debug overlay; and the command
// line's choices of the match rules for the run.
struct ManagerOptions {
    bool internalTest = false;
    bool debugOverlay = false;
    RulesOverride rules;
};

engine::Node& BuildManagerObject(engine::World& world, engine::Node& parent,
                                 const ManagerOptions& options = {});

class GameManager;
// The manager the first scene placed, awake among the world's persistent objects: what every
// later scene builder hands the components it builds (settings, progress, the match store,
// sound and look). None before it has woken.
GameManager* ManagerOf(engine::World& world);
