// How a label chooses its size: a second line before it shrinks far, the rounded ends of the
// pill it sits on, and one size for the texts of a row or a column of buttons. The screen is
// 540 x 960, half a pixel per unit; the stand-in measurer gives each character 0.55 em and
// each line 1.2 em, so a 40-unit font is 20 px, 11 px a character and 24 px a line.
#include "engine/EvenButtonTexts.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LabelSizes : ::testing::Test {
    testing_support::TestWorld tw{540, 960};

    Label& AddLabel(Node& parent, const char* text, Vec2 box, bool wrap = false) {
        Node& n = parent.AddChild("label");
        n.rect().sizeDelta = box;
        auto& label = n.AddComponent<Label>();
        label.fontSize = 40;
        label.shrinkToFit = true;
        label.wrap = wrap;
        label.SetText(text);
        return label;
    }
    Node& AddButton(Node& row, Vec2 at, Vec2 size, const char* text) {
        Node& b = row.AddChild("button");
        b.rect().anchoredPosition = at;
        b.rect().sizeDelta = size;
        b.AddComponent<Image>();
        b.AddComponent<Button>();
        Label& label = AddLabel(b, text, {0, 0});
        label.node().rect().SetAnchors({0, 0}, {1, 1});
        return b;
    }
    static Label& TextOf(Node& button) { return *button.child(0).GetComponent<Label>(); }
};

TEST_F(LabelSizes, AOneLineTextTakesASecondLineRatherThanShrinkBelowFourFifths) {
    struct Case {
        const char* what;
        Vec2 box; // units
        float breakScale;
        float size; // units
        bool wraps;
    } cases[] = {
        {"one line at 80 % fits", {300, 120}, 0.8f, 32, false},
        {"one line would need 65 %: two lines at full size", {260, 120}, 0.8f, 40, true},
        {"two lines do not fit either: one line, smaller", {260, 60}, 0.8f, 26, false},
        {"a label that never breaks", {260, 120}, 0, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label& label = AddLabel(tw->sceneRoot(), "abcdefgh ijklmnop", c.box);
        label.breakScale = c.breakScale;
        EXPECT_FLOAT_EQ(label.FittedFontSize(), c.size);
        EXPECT_EQ(label.Wraps(), c.wraps);
        label.node().Destroy();
        tw.Frames(1);
    }
}

// On a pill 400 x 100 units whose ends are half circles, a line 48 units tall leaves the
// curve 6.1 units in from each end at its top and bottom edges.
TEST_F(LabelSizes, ATextKeepsClearOfTheRoundedEndsOfItsOutline) {
    Node& pill = tw->sceneRoot().AddChild("pill");
    pill.rect().sizeDelta = {400, 100};
    auto onPill = [&](const char* text) -> Label& {
        Label& label = AddLabel(pill, text, {0, 0});
        label.node().rect().SetAnchors({0, 0}, {1, 1});
        return label;
    };
    Label& plain = onPill("abcdefghijklmnopqr"); // 198 px of the box's 200
    EXPECT_FLOAT_EQ(plain.FittedFontSize(), 40);
    EXPECT_FLOAT_EQ(plain.TextRect().width, 400);

    Label& rounded = onPill("abcdefghijklmnopqr");
    rounded.outline.radius = 50;
    EXPECT_FLOAT_EQ(rounded.FittedFontSize(), 38) << "19 px: the curve takes what it needed";
    Label& shortText = onPill("abcd");
    shortText.outline.radius = 50;
    EXPECT_NEAR(shortText.TextRect().width, 400 - 2 * (50 - std::sqrt(50.0f * 50 - 24 * 24)), 0.1);

    // Two lines, 96 units tall, reach the curve nearer the ends of a pill twice as tall.
    pill.rect().sizeDelta = {400, 200};
    Label& twoLines = onPill("abcdefgh ijklmno qrstuvw");
    twoLines.wrap = true;
    twoLines.outline.radius = 100;
    ASSERT_FLOAT_EQ(twoLines.FittedFontSize(), 40);
    EXPECT_NEAR(twoLines.TextRect().width, 400 - 2 * (100 - std::sqrt(100.0f * 100 - 48 * 48)),
                0.1);
}

TEST_F(LabelSizes, LabelsOfOneGroupShareTheSmallestSizeAnyShownOneNeeds) {
    Label& fits = AddLabel(tw->sceneRoot(), "abcdefgh", {200, 60});
    Label& tight = AddLabel(tw->sceneRoot(), "abcdefghij", {200, 60}); // 18 px on its own
    auto group = std::make_shared<LabelSizeGroup>();
    for (Label* label : {&fits, &tight}) {
        group->Add(*label);
        label->sizeGroup = group;
    }
    EXPECT_FLOAT_EQ(tight.FittedFontSize(), 36);
    EXPECT_FLOAT_EQ(fits.FittedFontSize(), 36);
    tight.node().SetActive(false);
    EXPECT_FLOAT_EQ(fits.FittedFontSize(), 40) << "a hidden label asks for nothing";
}

// Buttons side by side and as tall share one text size; so do buttons one above the other and
// as wide, and rows joined by such a column. A button out of line keeps its own size.
TEST_F(LabelSizes, ButtonsInARowOrAColumnDrawTheirTextsAtOneSize) {
    Node& panel = tw->sceneRoot().AddChild("panel");
    panel.rect().sizeDelta = {1000, 1000};
    panel.AddComponent<EvenButtonTexts>();
    Node& left = AddButton(panel, {-220, 300}, {200, 60}, "ab");
    Node& right = AddButton(panel, {0, 300}, {200, 60}, "abcdefghij"); // 36 units on its own
    Node& below = AddButton(panel, {-220, 100}, {200, 60}, "abc");     // under `left`
    Node& apart = AddButton(panel, {300, -200}, {200, 60}, "abcdefghijk");
    Node& taller = AddButton(panel, {220, 300}, {200, 80}, "a"); // on the row's line, taller
    tw.Frames(1);
    for (Node* b : {&left, &right, &below}) {
        EXPECT_FLOAT_EQ(TextOf(*b).FittedFontSize(), 36) << b->child(0).GetComponent<Label>()->text;
    }
    EXPECT_FLOAT_EQ(TextOf(apart).FittedFontSize(), 32);
    EXPECT_FLOAT_EQ(TextOf(taller).FittedFontSize(), 40);

    right.SetActive(false); // a button that is not shown does not set the row's size
    tw.Frames(1);
    EXPECT_FLOAT_EQ(TextOf(left).FittedFontSize(), 40);
    EXPECT_FLOAT_EQ(TextOf(below).FittedFontSize(), 40);
}

} // namespace
