// The saved match in the main menu: a Continue button with its round and score above the play
// buttons, which continues it in its own look and rules; and a play button that asks before
// it gives the saved match up.
#include "menu/MenuFixture.h"
#include "support/SavedMatches.h"
#include "ui/QuestionWindow.h"

using menu_support::MenuFixture;

namespace {

struct ContinueFixture : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        gm().savedMatch_ = testing_support::MidwayMatch(); // round 4, 23 to 17, pips
        tw->scenes().LoadScene(kMenuSceneName);
        tw->scenes().ApplyPendingScene();
        tw.Frames(1);
    }
    QuestionWindow& question() { return *menu().abandonQuestion; }
    // The top and bottom edges of a node's rectangle on the screen.
    std::pair<float, float> Edges(const std::string& name) {
        const engine::RectTransform& r = Find(name).rect();
        const float y = r.WorldPosition().y, half = r.Height() * r.LossyScale().y / 2;
        return {y + half, y - half};
    }
};

} // namespace

TEST_F(MenuFixture, WithoutASavedMatchThereIsNoContinue) {
    EXPECT_EQ(tw->sceneRoot().FindDescendant("ContinueButton"), nullptr);
    Tap("PlayPictures");
    EXPECT_EQ(gm().nextScene_, "Game") << "no question: nothing is given up";
    EXPECT_FALSE(gm().continueMatch_);
}

TEST_F(ContinueFixture, TheButtonShowsTheRoundAndScoreAboveThePlayButtons) {
    ASSERT_TRUE(Find("ContinueButton").activeInHierarchy());
    EXPECT_EQ(menu().continueDetail->text, "Round 4   You: 23   Rival: 17");
    EXPECT_EQ(In("ContinueButton", "continueMatch").GetComponent<engine::Label>()->text,
              "Continue");
    const auto [continueTop, continueBottom] = Edges("ContinueButton");
    const auto [picturesTop, picturesBottom] = Edges("PlayPictures");
    const auto [pipsTop, pipsBottom] = Edges("PlayPips");
    const auto [shopTop, shopBottom] = Edges("ShopButton");
    EXPECT_GT(continueBottom, picturesTop);
    EXPECT_GT(picturesBottom, pipsTop);
    EXPECT_GT(pipsBottom, shopTop);
    EXPECT_GT(shopBottom, Edges("BottomRow").first) << "the row closes up above the bottom row";
    EXPECT_LT(continueTop, Edges("title").second) << "and stays below the title";
}

TEST_F(ContinueFixture, ContinueOpensTheGameWithTheSavedMatchInItsLookAndRules) {
    gm().isImages = true;
    gm().gameMode_ = GameMode::BLOCKED;
    Tap("ContinueButton");
    EXPECT_EQ(gm().nextScene_, "Game");
    EXPECT_TRUE(gm().continueMatch_);
    EXPECT_FALSE(gm().isImages) << "the saved match plays with pips";
    EXPECT_EQ(gm().gameMode_, GameMode::CLASSIC);
    EXPECT_EQ(Playing(gm().buttonClip), 1);
}

TEST_F(ContinueFixture, APlayButtonAsksFirstAndOnlyAYesGivesTheMatchUp) {
    Tap("PlayPictures");
    EXPECT_TRUE(question().IsAsking());
    EXPECT_EQ(gm().nextScene_, "") << "nothing starts before the answer";
    TapNode(In("QuestionWindow", "ConfirmButton")); // still fading in: not yet an answer
    EXPECT_TRUE(question().IsAsking());
    FinishFade();
    TapNode(In("QuestionWindow", "CancelButton"));
    EXPECT_FALSE(question().IsAsking());
    EXPECT_TRUE(gm().savedMatch_) << "kept";
    EXPECT_EQ(gm().nextScene_, "");

    Tap("PlayPips");
    FinishFade();
    TapNode(In("QuestionWindow", "ConfirmButton"));
    EXPECT_FALSE(question().IsAsking());
    EXPECT_FALSE(gm().savedMatch_) << "given up";
    EXPECT_EQ(gm().nextScene_, "Game");
    EXPECT_FALSE(gm().continueMatch_);
    EXPECT_FALSE(gm().isImages) << "a new game with the pips the player chose";
}
