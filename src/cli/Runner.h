#pragma once
// Runs the game on a backend: builds the services from the command line, starts the first
// scene and steps frames until the window closes or the frame limit is reached.
#include "cli/CommandLine.h"
#include "engine/Backend.h"
#include "engine/World.h"
#include <functional>
#include <memory>
#include <string>

namespace cli {

struct GameHooks {
    std::function<void(engine::World&)> registerScenes;
    std::string firstScene;
    // Builds the manager's persistent object; used when --scene skips the first scene.
    std::function<void(engine::World&)> buildPersistent;
};

// One run of the game, stepped a frame at a time: by Run's loop on the desktop, by the
// browser's animation-frame callback in a page (the browser paces those).
class GameSession {
public:
    // Null when the run cannot start; *exitCode then says why (the message is on stderr).
    static std::unique_ptr<GameSession> Start(const Options& options, engine::Backend& backend,
                                              const GameHooks& hooks, int* exitCode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Input, autoplay, update, drawing and screenshots of one frame; `realSeconds` is the
    // time since the last step. False once the run is over (window closed, frame or match
    // limit reached).
    bool Step(double realSeconds);
    // The exit code once the run is over; output that could not be written (a trace, a
    // screenshot never reached, the standard output) is reported now and makes it 1.
    int Finish();
    engine::World& World();
    // The platform can keep nothing more (a browser's storage filled up or was cleared): the
    // store stops writing, and the player is told once.
    void StorageLost();

private:
    struct Parts;
    GameSession(const Options& options, engine::Backend& backend);
    const Options& options_;
    engine::Backend& backend_;
    std::unique_ptr<Parts> parts_;
    long frame_ = 0;
    long framesRun_ = 0;
    int exitCode_ = 0;
};

// The desktop loop: steps a session, paced by the display (or not at all with --fast).
// Returns the process exit code.
int Run(const Options& options, engine::Backend& backend, const GameHooks& hooks);

} // namespace cli
