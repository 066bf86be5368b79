#pragma once
// The hooks of the scene-change overlay: its animation calls them at the moments it chooses.
#include "engine/Audio.h"
#include "engine/Component.h"

class GameManager;

class FadeFunctions : public engine::Component {
public:
    engine::ClipRef transitionMusic; // setting
    GameManager* manager = nullptr;  // setting: the manager the overlay belongs to

    // The transition sound, tied to the scene it starts in.
    void PlaySound();
    // Asks the manager for the scene it was told to change to.
    void ChangeScene();
    // Whether that scene's files are all here; until they are, the covered screen says it loads.
    bool NextSceneReady() const;
    // Deactivates the overlay.
    void Disable();
};
