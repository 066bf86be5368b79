#pragma once
// The splash scene's hooks: the opening sound, and loading the next scene in the background
// with the switch held back until the load is ready. The splash animation calls both.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include <string>

namespace engine {
class FadeGroup;
class RectTransform;
} // namespace engine

class GameManager;

class SplashManager : public engine::Component {
public:
    std::string scename = "MainMenu"; // setting: the scene after the splash
    engine::ClipRef sonido;           // setting: the opening sound
    GameManager* manager = nullptr;   // setting: plays the sound once it has woken

    void PlayMusicota();
    void LoadScene();
    engine::Routine LoadSceneAsync(std::string scene);
};

// The splash picture's animation: the logo drops into place, the opening sound plays as it
// lands, the title and the rays fade in, and the next scene is loaded near the end.
class SplashAnimation : public engine::Component {
public:
    SplashManager* manager = nullptr;
    engine::RectTransform* logo = nullptr; // drops from above to its place
    engine::FadeGroup* title = nullptr;    // fades in after the landing
    engine::FadeGroup* rays = nullptr;     // the sunburst behind the logo
    float dropSeconds = 0.55f;
    float dropHeight = 1300; // from above the top edge of any phone or tablet screen
    float titleSeconds = 0.4f;
    float loadAtSeconds = 1.9f; // the menu takes over a frame or two later

    void Start() override;
    engine::Routine CR_Play();
};
