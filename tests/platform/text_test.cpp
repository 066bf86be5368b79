// Text measurement with the game's fonts, and that drawing lays text out the same way.
#include "platform/Fonts.h"
#include "platform/TextLayout.h"
#include <gtest/gtest.h>

namespace {

using engine::FontStyle;

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto files = platform::FindFontFiles("", &error);
        ASSERT_TRUE(files) << error;
        fonts_ = platform::FontLibrary::Open(*files, &error).release();
        ASSERT_TRUE(fonts_) << error;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    engine::Vec2 Measure(const std::string& text, float wrap = 0, float px = 32,
                         FontStyle style = FontStyle::Regular) {
        return measurer_.Measure(text, px, style, wrap);
    }
    static platform::FontLibrary* fonts_;
    platform::SdlTextMeasurer measurer_{*fonts_};
};

platform::FontLibrary* TextTest::fonts_ = nullptr;

TEST_F(TextTest, WidthGrowsWithTextAndSize) {
    const auto shortText = Measure("ab");
    const auto longText = Measure("abcdefgh");
    EXPECT_GT(shortText.x, 0);
    EXPECT_GT(longText.x, shortText.x * 2);
    EXPECT_FLOAT_EQ(longText.y, shortText.y);
    const auto big = Measure("ab", 0, 64);
    EXPECT_GT(big.x, shortText.x * 1.5f);
    EXPECT_GT(big.y, shortText.y * 1.5f);
}

TEST_F(TextTest, LineBreaksAddLines) {
    const float one = Measure("Play").y;
    const float two = Measure("Play\nagain").y;
    EXPECT_GT(two, one * 1.5f);
    EXPECT_EQ(Measure("Play\r\nagain"), Measure("Play\nagain"));
    EXPECT_LT(Measure("Play\nagain").x, Measure("Play again").x);
}

TEST_F(TextTest, WrapsAtTheGivenWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    const auto unwrapped = Measure(text);
    const auto wrapped = Measure(text, 200);
    EXPECT_GT(unwrapped.x, 200);
    EXPECT_LE(wrapped.x, 200.5f);
    EXPECT_GT(wrapped.y, unwrapped.y * 2.5f);
}

TEST_F(TextTest, AWordWiderThanTheLineIsBroken) {
    const platform::TextBlock block =
        platform::LayOutText(*fonts_, "Supercalifragilistic", 32, FontStyle::Regular, 60);
    ASSERT_GT(block.lines.size(), 2u);
    std::string joined;
    for (const auto& line : block.lines) {
        EXPECT_LE(line.width, 60) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, TextSizedToItsMeasureStaysOnOneLine) {
    for (const char* text : {"Score: 120", "Nueva partida", "Новая игра", "Options"}) {
        for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
            const auto size = Measure(text, 0, 37.3f, style);
            const auto block = platform::LayOutText(*fonts_, text, 37.3f, style, size.x);
            EXPECT_EQ(block.lines.size(), 1u) << text;
            EXPECT_FLOAT_EQ(block.size.x, size.x) << text;
        }
    }
}

TEST_F(TextTest, FallbackFaceOnlyForMissingGlyphs) {
    using platform::Face;
    struct Case {
        const char* text;
        FontStyle style;
        Face face;
    } cases[] = {
        {"Hello", FontStyle::Regular, Face::Ui},
        {"Hello", FontStyle::Bold, Face::UiBold},
        {"Привет, мир", FontStyle::Regular, Face::Ui},
        {"Ação é fácil", FontStyle::Bold, Face::UiBold},
        {"Snow \u2603", FontStyle::Regular, Face::Fallback},
        {"Snow \u2603", FontStyle::Bold, Face::FallbackBold},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fonts_->FaceFor(c.text, c.style), c.face) << c.text;
    }
}

TEST_F(TextTest, MalformedUtf8DoesNotBreakMeasurement) {
    const auto size = Measure("ab\xff\xfe"
                              "cd\xe2\x82");
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(platform::DecodeUtf8("a\xff\xc3\xa9").size(), 3u);
    EXPECT_EQ(platform::DecodeUtf8("\xc3\xa9")[0], U'\u00e9');
}

} // namespace
