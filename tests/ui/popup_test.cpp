// The pop-up panel's three operations.
#include "scenes/GameWindows.h"
#include "ui/PopUp.h"
#include "ui/UiFixture.h"

using ui_support::UiFixture;

// Runs the three operations on one panel in turn, so each call must also undo what the one before
// it showed.
TEST_F(UiFixture, PopUpWinAndHelpGroups) {
    PopUp& popUp = *Build([](engine::Node& root) -> PopUp& { return BuildPopUp(root); });
    ASSERT_FALSE(popUp.node().activeSelf());

    popUp.SetWinWindow("01:23", false);
    EXPECT_TRUE(popUp.node().activeSelf());
    EXPECT_TRUE(popUp.WinElements->activeSelf());
    EXPECT_FALSE(popUp.newRecordGO->activeSelf());
    EXPECT_FALSE(popUp.HelpElements->activeSelf());
    EXPECT_EQ(popUp.timeText->text, "01:23");

    // Called again without hiding the panel: the record flag alone brings up the badge.
    popUp.SetWinWindow("00:59", true);
    EXPECT_TRUE(popUp.newRecordGO->activeSelf());

    popUp.SetHelpWindow();
    EXPECT_FALSE(popUp.WinElements->activeSelf());
    EXPECT_TRUE(popUp.HelpElements->activeSelf());
    EXPECT_FALSE(popUp.NoMoreMovesElements->activeSelf());

    // The frame passes before the controls are switched, and the group is checked for null before
    // it is read.
    tw.Frames(1);
    popUp.EnableControls(false);
    ASSERT_NE(popUp.canvasGroup_, nullptr);
    EXPECT_FALSE(popUp.canvasGroup_->interactable);
    EXPECT_FALSE(popUp.canvasGroup_->blocksRaycasts);
    popUp.EnableControls(true);
    EXPECT_TRUE(popUp.canvasGroup_->interactable);
}
