// The tutorial's page logic: counter, inert buttons at the ends of the list, the description
// with its blank lines, and the pictures shown one at a time.
#include "scenes/UiBuild.h"
#include "texts/GameTextsContainer.h"
#include "ui/HowToPlayGame.h"
#include "ui/UiFixture.h"
#include <vector>

using namespace uibuild;
using ui_support::UiFixture;

namespace {

// Builds a tutorial window by hand, with empty boxes as pages: the first classicPages go to the
// classic list and the rest to the block list, so 5 and 1 make Page0 to Page4 classic and Page5
// block. The All Fives list stays empty.
HowToPlayGame& BuildTutorial(engine::Node& root, int classicPages, int blockPages) {
    engine::Node& window = Box(root, "Tutorial", Stretched(0));
    auto& tutorial = window.AddComponent<HowToPlayGame>();
    tutorial.CG = &AddGroup(window);
    engine::Node& info = Box(window, "Info", Stretched(0));
    tutorial.tutorialInfoCG = &AddGroup(info, 0.4f, false);
    engine::Node& pictures = Box(info, "Pictures", At({0, 300}, {800, 500}));
    tutorial.imageContainer = &pictures.rect();
    for (int i = 0; i < classicPages + blockPages; ++i) {
        engine::Node& page = Box(pictures, "Page" + std::to_string(i), Stretched(0));
        (i < classicPages ? tutorial.classicTutorial : tutorial.blockTutorial).push_back({&page});
    }
    tutorial.descText = &Text(info, "Description", At({0, -100}, {800, 300}), 40);
    engine::Node& controls = Box(window, "Controls", Stretched(0));
    tutorial.controlsCG = &AddGroup(controls);
    // Goes over the addresses of the two button fields, so one body creates both; comparing the
    // address tells which one it is. The handler's reference capture is bound to the component
    // itself and stays good after this function returns, while next is copied because it ends with
    // each pass.
    for (engine::Node** button : {&tutorial.prevButton, &tutorial.nextButton}) {
        const bool next = button == &tutorial.nextButton;
        *button = &RoundButton(
            controls, next ? "Next" : "Prev", "svg/icon_next.svg",
            At({next ? 300.0f : -300.0f, -600}, {150, 150}), engine::Color::White(),
            [&tutorial, next] { next ? tutorial.PressNext() : tutorial.PressPrevious(); });
        AddGroup(**button);
    }
    tutorial.pageText = &Text(controls, "Counter", At({0, -600}, {300, 90}), 50);
    return tutorial;
}

struct TutorialFixture : UiFixture {
    HowToPlayGame* tutorial = nullptr;
    void Make(int classicPages, int blockPages = 1) {
        tutorial = Build([&](engine::Node& root) -> HowToPlayGame& {
            return BuildTutorial(root, classicPages, blockPages);
        });
        tw.Frames(1);
    }
    engine::FadeGroup& Group(engine::Node* button) {
        return *button->GetComponent<engine::FadeGroup>();
    }
    // Reads the raw text in the current language, so the expectations follow whatever wording the
    // table holds.
    std::string Table(const std::string& code) {
        return GameTextsContainer::Instance->texts_.GetText(gm().language_, code);
    }
};

// nextTaps is one less than the taps made; the counter and the two flags describe the state after
// the last one.
struct PageCase {
    int pages;
    int nextTaps;
    const char* counter;
    bool prevLive;
    bool nextLive;
};

class TutorialPages : public TutorialFixture, public ::testing::WithParamInterface<PageCase> {};

} // namespace

TEST_P(TutorialPages, TheEndsOfTheListMakeTheirButtonInert) {
    const PageCase c = GetParam();
    Make(c.pages);
    tutorial->Initialize(GameMode::CLASSIC);
    // One page: 1 tap, still 1/1. Five pages with nextTaps 4: four taps reach 5/5 and the fifth
    // does nothing. With nextTaps 2, three taps end on 4/5.
    for (int i = 0; i < c.nextTaps + 1; ++i) { // the last tap lands on an inert button or page
        TapNode(*tutorial->nextButton);
    }
    EXPECT_EQ(tutorial->pageText->text, c.counter);
    // Inert means three things at once: no presses, no catching of touches, and dimmed to 0.15.
    for (auto [button, live] : {std::pair{tutorial->prevButton, c.prevLive},
                                std::pair{tutorial->nextButton, c.nextLive}}) {
        EXPECT_EQ(Group(button).interactable, live);
        EXPECT_EQ(Group(button).blocksRaycasts, live);
        EXPECT_FLOAT_EQ(Group(button).alpha, live ? 1.0f : 0.15f);
    }
    // currentStep counts from 0 while the counter shows it from 1; just the picture at that step
    // may be active.
    for (int i = 0; i < c.pages; ++i) {
        EXPECT_EQ(tutorial->classicTutorial[static_cast<size_t>(i)].imgObj->activeSelf(),
                  i == tutorial->currentStep);
    }
    EXPECT_FLOAT_EQ(tutorial->tutorialInfoCG->alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialPages,
                         ::testing::Values(PageCase{1, 0, "1/1", false, false},
                                           PageCase{5, 4, "5/5", true, false},
                                           PageCase{5, 2, "4/5", true, true}));

// Two steps on and one back: 1, 2, 3, 2. The second Initialize comes with no closing in between
// and still returns to page 1.
TEST_F(TutorialFixture, PreviousGoesBackAndOpeningAgainStartsOnPageOne) {
    Make(5);
    tutorial->Initialize(GameMode::CLASSIC);
    TapNode(*tutorial->nextButton);
    TapNode(*tutorial->nextButton);
    TapNode(*tutorial->prevButton);
    EXPECT_EQ(tutorial->pageText->text, "2/5");
    tutorial->Initialize(GameMode::CLASSIC);
    EXPECT_EQ(tutorial->pageText->text, "1/5");
}

TEST_F(TutorialFixture, ABreakInTheDescriptionIsABlankLine) {
    // The first line end closes the line and the second makes the blank one.
    EXPECT_EQ(TutorialPager::WithBlankLines("one<br>two"), "one\r\n\r\ntwo");
    Make(1, 2);
    tutorial->Initialize(GameMode::CLASSIC);
    const std::string raw = Table("tuto_Classic_1");
    // Without a break in the table's text the next comparison would prove nothing about the
    // replacement.
    ASSERT_NE(raw.find("<br>"), std::string::npos);
    EXPECT_EQ(tutorial->descText->text, TutorialPager::WithBlankLines(raw));
    EXPECT_NE(tutorial->descText->text.find("\r\n\r\n"), std::string::npos);

    // Changing the mode swaps the whole list: two block pages instead of one classic page.
    tutorial->Initialize(GameMode::BLOCKED);
    EXPECT_EQ(tutorial->pageText->text, "1/2");
    EXPECT_EQ(tutorial->descText->text, TutorialPager::WithBlankLines(Table("tuto_Block_1")));
}

// A game of All Fives opens the window on its own pages, each with its own text.
TEST_F(TutorialFixture, AnAllFivesGameShowsItsOwnPages) {
    Make(1, 1);
    engine::Node& pictures = tutorial->imageContainer->node();
    engine::Node& page = pictures.AddChild("Fives1");
    engine::Node& second = pictures.AddChild("Fives2");
    tutorial->fivesTutorial = {{&page}, {&second}};
    tutorial->Initialize(GameMode::FIVES);
    EXPECT_EQ(tutorial->pageText->text, "1/2");
    EXPECT_TRUE(page.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(tutorial->descText->text, TutorialPager::WithBlankLines(Table("tuto_Fives_1")));
    TapNode(*tutorial->nextButton);
    EXPECT_EQ(tutorial->descText->text, TutorialPager::WithBlankLines(Table("tuto_Fives_2")));
    // The page index counts from 0 and the code from 1. The code is worked out without any page
    // behind it: this tutorial has only two.
    EXPECT_EQ(TutorialPager::TextCode(GameMode::FIVES, 5), "tuto_Fives_6");
}

TEST_F(TutorialFixture, InitializeTakesTheThemeBackgroundColour) {
    Make(1);
    tutorial->backgroundImage =
        &AddImage(tutorial->node().AddChild("Background"), "", engine::Color::Black());
    tutorial->themes = &gm().look(); // as the scene builder hands it
    gm().themes[3].acquired = true;
    gm().themeIndex_ = 3;
    // No frame runs between this call and the check, so Initialize itself must set the colour,
    // replacing the black given above.
    tutorial->Initialize(GameMode::CLASSIC);
    EXPECT_EQ(tutorial->backgroundImage->color, gm().themes[3].pieceBackgroundColor);
}
