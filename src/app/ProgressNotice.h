#pragma once
// A passing notice that this run keeps no progress, and why: it fades in near the top of the
// screen, stays a few seconds and fades out for good. It never takes a touch, so play goes on
// under it. It shows itself when the preference store or the match file keeps nothing; Show()
// serves any other reason the platform may have (a browser without lasting storage).
#include "engine/Component.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include <string>

namespace engine {
class FadeGroup;
}
class SetText;

class ProgressNotice : public engine::Component {
public:
    engine::FadeGroup* group = nullptr; // setting: the notice's fade
    SetText* reasonText = nullptr;      // setting: the label that gives the reason
    float fadeSeconds = 0.4f;           // setting
    float holdSeconds = 6.0f;           // setting: fully shown for this long

    // The text code of the reason a store keeps nothing; empty when it keeps everything.
    static std::string ReasonCode(engine::PreferenceStore::NotKept why);

    void Start() override;
    void Show(const std::string& reasonCode);

private:
    // Sets this frame's alpha of a fade that began at `start`; false once it is complete.
    bool Fade(double start, bool in);
    engine::Routine CR_Show();
    bool shown_ = false;
};
