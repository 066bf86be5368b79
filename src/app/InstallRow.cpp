/*
 * Polls the platform's install offer each frame and lays the row out again only when the answer
 * changes. Update passes a new offer to ShowOffer, which stores it, and PressInstall acts on that
 * stored value, so a press matches what the row shows.
 */
#include "app/InstallRow.h"
#include "app/ProgressNotice.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/World.h"

void InstallRow::Update() {
    // A browser may offer installing at any time, and stops once the game is installed.
    const engine::InstallOffer offer = world().platform().installOffer();
    // The stored offer starts as None, so without shown_ a first answer of None would look
    // unchanged and the row would never be laid out.
    if (!shown_ || offer != offer_) {
        ShowOffer(offer);
    }
}

void InstallRow::ShowOffer(engine::InstallOffer offer) {
    shown_ = true;
    offer_ = offer;
    const bool offered = offer != engine::InstallOffer::None;
    if (installButton != nullptr) {
        installButton->SetActive(offered);
    }
    if (statistics != nullptr) {
        statistics->anchoredPosition = offered ? statisticsPaired : statisticsAlone;
        statistics->sizeDelta = offered ? statisticsPairedSize : statisticsAloneSize;
    }
}

void InstallRow::PressInstall() {
    PlayButtonClick();
    if (offer_ == engine::InstallOffer::Prompt) {
        world().platform().Install();
        return;
    }
    if (offer_ == engine::InstallOffer::Instructions && notice != nullptr) {
        notice->Show(engine::Notice{"installHowTitle", "installHowDetail"});
    }
}
