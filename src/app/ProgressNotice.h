#pragma once
// A passing notice about the saving of progress: it fades in near the top of the screen, stays a
// few seconds and fades out. It never takes a touch, so play goes on under it. It tells that this
// run keeps no progress, and why (it shows itself when the preference store or the match file
// keeps nothing; Show() serves any other reason the platform may have, a browser without lasting
// storage); that a save did not land, and why; and that saving works again after that.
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
    SetText* headlineText = nullptr;    // setting: the label that says what happened
    SetText* reasonText = nullptr;      // setting: the label that gives the reason
    float fadeSeconds = 0.4f;           // setting
    float holdSeconds = 6.0f;           // setting: fully shown for this long

    // The text code of the reason a store keeps nothing; empty when it keeps everything.
    static std::string ReasonCode(engine::PreferenceStore::NotKept why);
    // The text code of the reason a save failed, from its error number.
    static std::string FailureCode(int error);

    void Start() override;
    // This run keeps no progress, for the reason the code names.
    void Show(const std::string& reasonCode);
    // A save did not land, for the reason the error number gives.
    void ShowSaveFailed(int error);
    // Saves land again after some did not.
    void ShowSavingBack();

private:
    // Shows the two texts; a notice already up takes them at once and stays its full time.
    void Present(const std::string& headlineCode, const std::string& reasonCode);
    void SetAlpha(float alpha);
    engine::Routine CR_Show();
    bool shown_ = false;
    int routine_ = -1;
};
