// The theme shop of the main menu: select-or-buy, the marks, the list rebuilt on every
// opening and the fades, through taps on the shop's buttons.
#include "engine/Animation.h"
#include "menu/MenuFixture.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/ThemeButton.h"
#include "ui/ThemeOffer.h"
#include "ui/TutoPiece.h"
#include <map>

using menu_support::MenuFixture;
using GM = GameManager;

namespace {

// Drives the theme shop through the real menu and checks the outcome in the game manager, the
// stored preferences, the sounds and the window's nodes. A test first sets prices, ownership and
// diamonds on the game manager, then opens the shop, whose buttons are built from that state, and
// taps them by theme index. Opening and closing run the fade to its end, so a test about the fade
// itself opens the shop with a bare tap. Baselines such as save counts are taken after opening, so
// that they measure the theme tap alone.
struct ShopFixture : MenuFixture {
    ChangeThemeWindow& shop() { return *menu().changeThemeWindow; }
    void OpenShop() {
        Tap("ShopButton");
        FinishFade();
    }
    void CloseShop() {
        TapNode(In("ChangeThemeWindow", "CloseButton"));
        FinishFade();
    }
    ThemeButton& Button(int index) { return *shop().Buttons()[static_cast<size_t>(index)]; }
    void TapTheme(int index) { TapNode(Button(index).node()); }
};

} // namespace

struct PriceCase {
    int price;
    int diamonds;
    const char* answer; // to the question an affordable theme asks first; null: none asked
    // Kept apart from the answer because a question can end without a purchase: Cancel has an
    // answer and buys nothing.
    bool bought;
};

class ThemePrices : public ShopFixture, public ::testing::WithParamInterface<PriceCase> {};

// An affordable theme asks first, showing its tiles and price: Buy buys it, Cancel keeps the
// diamonds. One the player cannot afford is refused with a shake, and asks nothing.
TEST_P(ThemePrices, BuyWhenAffordableAndConfirmedElseRefuseAndShake) {
    const PriceCase c = GetParam();
    // State goes in before the shop opens, since the list is built on opening. Theme 4 is marked
    // owned only in memory, so finding it in the saved string later shows that a purchase writes
    // the ownership of the whole list.
    gm().themes[1].price = c.price;
    gm().themes[4].acquired = true; // owned earlier
    gm().diamonds_ = c.diamonds;
    OpenShop();
    const int saves = tw.prefs.SaveCount();
    const std::string stringBefore = tw.prefs.GetString(GM::PP_acquiredThemes______);

    TapTheme(1);
    ThemeOffer& offer = *menu().themeOffer;
    // Asserted rather than expected, because the steps below tap a button inside the question and
    // make sense only if it is open.
    ASSERT_EQ(offer.IsAsking(), c.answer != nullptr);
    if (c.answer != nullptr) {
        FinishFade();
        EXPECT_FALSE(gm().themes[1].acquired) << "nothing is bought before the answer";
        EXPECT_EQ(gm().diamonds_, c.diamonds);
        EXPECT_EQ(tw.prefs.SaveCount(), saves);
        EXPECT_EQ(offer.priceText->text, "x " + std::to_string(c.price));
        for (const TutoPiece* tile : offer.tiles) {
            const engine::Image& picture = *tile->node().GetComponent<engine::Image>();
            // Each tile is checked against its own side: a reversed one must show the back of
            // theme 1, the others its face, so a tile left with another theme's picture fails.
            EXPECT_EQ(picture.sprite,
                      tile->reverse ? gm().themes[1].backPiece : gm().themes[1].piece);
        }
        TapNode(In("ThemeOffer", c.answer));
        EXPECT_FALSE(offer.IsAsking());
    }
    if (c.bought) {
        EXPECT_TRUE(gm().themes[1].acquired);
        EXPECT_EQ(gm().themeIndex_, 1);
        EXPECT_EQ(gm().diamonds_, c.diamonds - c.price);
        // Both buying cases end with 0 diamonds (4 - 4 and 0 - 0), so the default of -1 is what
        // tells a stored zero from a key that was never written.
        EXPECT_EQ(tw.prefs.GetInt(GM::PP_diamonds____________, -1), c.diamonds - c.price);
        // One character per theme, in index order: 0 owned from the start, 1 just bought, 4 owned
        // earlier.
        EXPECT_EQ(tw.prefs.GetString(GM::PP_acquiredThemes______), "110010000");
        EXPECT_EQ(tw.prefs.GetInt(GM::PP_theme_______________, -1), 1);
        EXPECT_EQ(Playing(gm().themeSelectClip), 1);
        EXPECT_EQ(Button(1).animation_->PlayCount(), 0);
    } else {
        EXPECT_FALSE(gm().themes[1].acquired);
        EXPECT_EQ(gm().themeIndex_, 0);
        EXPECT_EQ(gm().diamonds_, c.diamonds);
        EXPECT_EQ(tw.prefs.GetString(GM::PP_acquiredThemes______), stringBefore);
        EXPECT_EQ(tw.prefs.SaveCount(), saves);
        EXPECT_EQ(Playing(gm().themeSelectClip), 0);
        EXPECT_EQ(Button(0).animation_->PlayCount(), 0);
        // Refusal and Cancel both leave the theme unbought and nothing saved. Only the refusal
        // plays the clip and the shake, so a cancelled question must stay silent and still.
        const bool refused = c.answer == nullptr;
        EXPECT_EQ(Playing(gm().themeCannotClip), refused ? 1 : 0);
        EXPECT_EQ(Button(1).animation_->PlayCount(), refused ? 1 : 0);
    }
}

// The cases sit on the edges: exactly enough diamonds (4 for 4), one short (4 for 5), a free theme
// with no diamonds, which still asks first, and a cancelled purchase that 9 diamonds would have
// covered.
INSTANTIATE_TEST_SUITE_P(Shop, ThemePrices,
                         ::testing::Values(PriceCase{4, 4, "ConfirmButton", true},
                                           PriceCase{5, 4, nullptr, false},
                                           PriceCase{0, 0, "ConfirmButton", true},
                                           PriceCase{4, 9, "CancelButton", false}));

TEST_F(ShopFixture, TappingTheCurrentThemeDoesNothing) {
    OpenShop();
    const int saves = tw.prefs.SaveCount();
    // Channels opened by the shop's own opening are already in this count, so a difference can
    // come only from the tap.
    const size_t channels = audio().fxSources_.size();
    TapTheme(0);
    EXPECT_EQ(tw.prefs.SaveCount(), saves);
    EXPECT_EQ(audio().fxSources_.size(), channels);
}

TEST_F(ShopFixture, SelectingAnOwnedThemeWritesOnlyTheIndex) {
    gm().themes[3].acquired = true;
    gm().diamonds_ = 9;
    OpenShop();
    // A copy of every stored value, taken before the tap, so that the comparison also catches a
    // write to a key this test does not name.
    auto before = tw.prefs.values();
    TapTheme(3);
    EXPECT_EQ(gm().themeIndex_, 3);
    EXPECT_EQ(gm().diamonds_, 9);
    EXPECT_EQ(Playing(gm().themeSelectClip), 1);
    auto after = tw.prefs.values();
    // The theme index is the one key allowed to differ. It is dropped from both copies, after its
    // new value is read from the second, and the rest must match exactly.
    before.erase(GM::PP_theme_______________);
    EXPECT_EQ(after.at(GM::PP_theme_______________), engine::PreferenceStore::Value(3));
    after.erase(GM::PP_theme_______________);
    EXPECT_EQ(after, before);
}

TEST_F(ShopFixture, EveryOpeningListsEachThemeOnce) {
    // Buttons left over from an earlier opening would show up as extra children on the fourth.
    for (int i = 0; i < 3; ++i) {
        OpenShop();
        CloseShop();
    }
    OpenShop();
    tw.Frames(1);
    const engine::Node& container = shop().themeButtonsContainer->node();
    ASSERT_EQ(container.childCount(), static_cast<int>(gm().themes.size()));
    for (int i = 0; i < container.childCount(); ++i) {
        // With the count already equal to the number of themes, matching each position to its
        // index rules out duplicates, gaps and a changed order.
        EXPECT_EQ(container.child(i).GetComponent<ThemeButton>()->themeIndex_, i);
    }
}

TEST_F(ShopFixture, MarksMoveToTheNewThemeInTheSameFrame) {
    gm().themes[2].acquired = true;
    OpenShop();
    ASSERT_TRUE(Button(0).selectedObj->activeSelf());
    // The handler is called directly instead of through a tap, so the marks must move inside the
    // call itself and not in a later update.
    menu().PressThemeButton(2); // no frame in between
    EXPECT_TRUE(Button(2).selectedObj->activeSelf());
    EXPECT_TRUE(Button(2).selectionFrameObj->activeSelf());
    EXPECT_FALSE(Button(0).selectedObj->activeSelf());
    EXPECT_FALSE(Button(0).selectionFrameObj->activeSelf());
    EXPECT_EQ(Button(2).State(), ThemeButtonState::SELECTED);
    EXPECT_EQ(Button(0).State(), ThemeButtonState::NOT_SELECTED);
}

TEST_F(ShopFixture, AThemeNotOwnedShowsItsWhitePrice) {
    gm().themes[5].price = 12;
    OpenShop();
    ThemeButton& button = Button(5);
    EXPECT_EQ(button.State(), ThemeButtonState::NOT_BOUGHT);
    EXPECT_TRUE(button.notBoughtObj->activeInHierarchy());
    EXPECT_FALSE(button.selectedObj->activeSelf());
    EXPECT_EQ(button.priceText->text, "x 12");
    EXPECT_EQ(button.priceText->color, engine::Color::White());
    EXPECT_EQ(button.iconImage->sprite, gm().themes[5].icon);
}

TEST_F(ShopFixture, TheWindowIsInertWhileItFades) {
    // A bare tap, because OpenShop would run the fade to its end; three frames later the window
    // must be partly visible and not yet accept input.
    Tap("ShopButton");
    tw.Frames(3);
    auto& group = *shop().CG;
    EXPECT_FALSE(group.interactable);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    FinishFade();
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(shop().backgroundCG->alpha, 1.0f);
    CloseShop();
    EXPECT_FALSE(shop().node().activeSelf());
}
