#pragma once
// A passing notice near the top of the screen: it fades in, stays a few seconds and fades out,
// and never takes a touch, so play goes on under it. It says when this run keeps no progress
// (the preference store or the match file keeps nothing) and why, when a save did not land and
// why, when saving works again after that, when a damaged store was set aside, and whatever else
// the platform has to tell the player; notices that come while one is shown follow it in turn.
#include "engine/Component.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include <deque>
#include <string>

namespace engine {
class FadeGroup;
}
class SetText;

class ProgressNotice : public engine::Component {
public:
    static constexpr const char* kNotKeptHeadline = "progressNotKept";

    engine::FadeGroup* group = nullptr; // setting: the notice's fade
    SetText* headlineText = nullptr;    // setting: the label of the headline
    SetText* reasonText = nullptr;      // setting: the label that gives the reason
    float fadeSeconds = 0.4f;           // setting
    float holdSeconds = 6.0f;           // setting: fully shown for this long

    // The text code of the reason a store keeps nothing; empty when it keeps everything.
    // `inBrowser`: the other copy of the game is a tab.
    static std::string ReasonCode(engine::PreferenceStore::NotKept why, bool inBrowser = false);
    // The text code of the reason a save failed, from its error number.
    static std::string FailureCode(int error);

    void Start() override;
    // That this run keeps no progress, for the reason with this text code.
    void Show(const std::string& reasonCode);
    void Show(const engine::Notice& notice);
    // A save did not land, for the reason the error number gives.
    void ShowSaveFailed(int error);
    // Saves land again after some did not.
    void ShowSavingBack();
    bool Showing() const { return showing_; }

private:
    void ShowNow(const engine::Notice& notice);
    void SetAlpha(float alpha);
    engine::Routine CR_Show();
    bool started_ = false;
    bool showing_ = false;
    std::deque<engine::Notice> waiting_;
    engine::Notice current_; // the one on screen while showing_
    int routine_ = -1;
};
