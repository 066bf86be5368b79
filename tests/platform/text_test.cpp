// Text measurement with the game's fonts, and that drawing lays text out the same way.
#include "platform/Fonts.h"
#include "platform/TextLayout.h"
#include <gtest/gtest.h>

namespace {

using engine::FontStyle;

// The font library is opened once for the suite and shared through a static pointer, while each
// test constructs its own measurer over it.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto files = platform::FindFontFiles("", &error);
        ASSERT_TRUE(files) << error;
        // The raw pointer takes over ownership from the unique_ptr, so TearDownTestSuite has to
        // delete it. It is null when Open fails, and error then says why.
        fonts_ = platform::FontLibrary::Open(*files, &error).release();
        ASSERT_TRUE(fonts_) << error;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    // A wrap of 0 leaves lines unwrapped, which the wrapping test relies on for its comparison.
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
    // Four times the letters need only be twice as wide, which leaves room for narrow and wide
    // glyphs.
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
    // Comparing the whole size catches a carriage return that is measured as a glyph as well as
    // one that adds a line of its own.
    EXPECT_EQ(Measure("Play\r\nagain"), Measure("Play\nagain"));
    // The width of a text with breaks is that of its widest line, not the sum of its lines.
    EXPECT_LT(Measure("Play\nagain").x, Measure("Play again").x);
}

TEST_F(TextTest, WrapsAtTheGivenWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    const auto unwrapped = Measure(text);
    const auto wrapped = Measure(text, 200);
    EXPECT_GT(unwrapped.x, 200);
    EXPECT_LE(wrapped.x, 200.5f);
    // With equal line heights, more than 2.5 times the height means at least three lines.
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
    // Joining with nothing between the pieces shows that breaking a word neither drops a letter
    // nor adds a hyphen.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, TextSizedToItsMeasureStaysOnOneLine) {
    for (const char* text : {"Score: 120", "Nueva partida", "Новая игра", "Options"}) {
        for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
            const auto size = Measure(text, 0, 37.3f, style);
            // The measured width comes back as the limit with no slack. If measuring and layout
            // rounded differently at this fractional size, the last word could fall to a second
            // line.
            const auto block = platform::LayOutText(*fonts_, text, 37.3f, style, size.x);
            EXPECT_EQ(block.lines.size(), 1u) << text;
            EXPECT_FLOAT_EQ(block.size.x, size.x) << text;
        }
    }
}

TEST_F(TextTest, FallbackFaceOnlyForMissingGlyphs) {
    using platform::Face;
    // FaceFor answers for a whole string, so the one snowman moves all of "Snow" to the fallback
    // too, in the matching weight. Cyrillic and accented Latin stay on the main faces.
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
    // The bytes ff and fe never occur in UTF-8, and e2 82 is a three-byte sequence cut short. The
    // literal is split because the hex escape would otherwise swallow the letters "cd" as further
    // digits.
    const auto size = Measure("ab\xff\xfe"
                              "cd\xe2\x82");
    EXPECT_GT(size.x, 0);
    // The bad byte counts as one code point and does not consume what follows: "a", the bad byte
    // and the two-byte letter make 3.
    EXPECT_EQ(platform::DecodeUtf8("a\xff\xc3\xa9").size(), 3u);
    EXPECT_EQ(platform::DecodeUtf8("\xc3\xa9")[0], U'\u00e9');
}

} // namespace

namespace {

// A stand-in for the font that counts what it is asked: 10 pixels a code point, and 2 more
// for the last glyph's overhang, so a sum of runs is a little wider than the run they make.
struct CountingWidth {
    long calls = 0;
    long bytes = 0;
    // "ab" measures 22 as one run but 24 as two single letters, so widths added up from pieces do
    // not equal the width of the line. An empty run is 0, without the overhang.
    int operator()(std::string_view run) {
        ++calls;
        bytes += static_cast<long>(run.size());
        const int points = static_cast<int>(platform::DecodeUtf8(run).size());
        return points == 0 ? 0 : 10 * points + 2;
    }
};

std::string Join(const std::vector<platform::TextLine>& lines, const char* between) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += (i ? between : "") + lines[i].text;
    }
    return joined;
}

// Pseudo-random words of 1 to 9 letters, or one unbroken word, `bytes` long.
std::string LongCell(size_t bytes, bool spaces) {
    std::string text;
    // The fixed seed gives the same text on every run, so a failure can be repeated.
    unsigned state = 12345;
    while (text.size() < bytes) {
        state = state * 1103515245u + 12345u;
        // The remainder is 0 to 8, hence lengths of 1 to 9. Without spaces the word is the whole
        // length and the loop runs once.
        const size_t word = spaces ? 1 + (state >> 16) % 9 : bytes;
        // Each word is one letter repeated, and the last word is cut so that the text never passes
        // the requested length.
        text.append(std::min(word, bytes - text.size()), 'a' + char((state >> 8) % 26));
        if (spaces && text.size() < bytes) {
            text.push_back(' ');
        }
    }
    return text;
}

} // namespace

// A table cell of 100,000 characters used to take minutes to lay out: every piece of a long
// word measured the whole rest of it. Measuring is now bounded by a few passes over the text.
TEST(LineBreaking, AHundredThousandCharacterCellIsMeasuredAFewTimesOver) {
    constexpr size_t kLength = 100000;
    constexpr int kWidth = 300;
    for (const bool spaces : {false, true}) {
        SCOPED_TRACE(spaces ? "words" : "one word");
        const std::string text = LongCell(kLength, spaces);
        CountingWidth counter;
        // The lambda refers to the counter instead of handing it over, so the totals land here
        // even if the callable is copied.
        const auto lines = platform::BreakParagraph(
            text, kWidth, [&](std::string_view run) { return counter(run); });
        const long words = spaces ? std::count(text.begin(), text.end(), ' ') + 1 : 1;
        // Both limits are checked before the loop below, which calls the same counter and would
        // inflate the totals. For one unbroken word, a line holds 29 letters (292 pixels, while 30
        // make 302), giving 3449 lines and at most 13798 calls.
        EXPECT_LE(counter.bytes, 5 * static_cast<long>(kLength));
        EXPECT_LE(counter.calls, 2 * words + 4 * static_cast<long>(lines.size()));
        EXPECT_EQ(Join(lines, spaces ? " " : ""), text);
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_LE(lines[i].width, kWidth) << i;
            ASSERT_EQ(lines[i].width, counter(lines[i].text)) << i;
            if (i + 1 < lines.size()) { // full: the next word or letter would not have fitted
                // When the next line is a single word, find returns npos and substr takes the
                // whole line.
                const std::string& next = lines[i + 1].text;
                ASSERT_GT(counter(spaces ? lines[i].text + " " + next.substr(0, next.find(' '))
                                         : lines[i].text + next[0]),
                          kWidth)
                    << i;
            }
        }
    }
}

// Lines are as full as they can be: the next word (or, inside a word, the next character)
// would not have fitted. Tried with the real fonts on every kind of text the game shows.
TEST_F(TextTest, LinesAreFilledGreedilyAndNeverSplitACharacter) {
    const std::string texts[] = {
        "Vous avez gagné la manche\u00a0! Voulez-vous noter le jeu\u00a0? Cela nous aide.",
        "Соперник набрал очки в этом раунде, а вы получили алмазы за победу в матче",
        "Supercalifragilisticexpialidocious, and then some words after it",
        "ÀÉÎÕÜ ação coração informação Ñandú", "a  double  spaced   text with    gaps"};
    TTF_Font* font = fonts_->Get(platform::Face::Ui, 40);
    // TTF_SizeUTF8 needs a terminated string, which a string_view does not promise, hence the
    // copy. A failed measurement counts as 0.
    const platform::RunWidth width = [font](std::string_view run) {
        int w = 0, h = 0;
        const std::string s(run);
        return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    for (const std::string& text : texts) {
        for (const int maxWidth : {90, 160, 250, 400}) {
            SCOPED_TRACE(text + " at " + std::to_string(maxWidth));
            const auto lines = platform::BreakParagraph(text, maxWidth, width);
            for (size_t i = 0; i < lines.size(); ++i) {
                const platform::TextLine& line = lines[i];
                EXPECT_EQ(line.width, width(line.text));
                // A line may exceed the limit only when it holds a single character, since that
                // cannot be broken further.
                EXPECT_TRUE(line.width <= maxWidth || platform::DecodeUtf8(line.text).size() == 1)
                    << line.text;
                ASSERT_FALSE(line.text.empty());
                // UTF-8 continuation bytes have the form 10xxxxxx, so a line starting with one
                // would have been cut inside a character.
                EXPECT_NE(static_cast<unsigned char>(line.text[0]) & 0xC0, 0x80) << "split";
                if (i + 1 == lines.size()) {
                    continue;
                }
                const std::string& next = lines[i + 1].text;
                // Pieces of one word stand side by side in the source, while a break at a space
                // dropped that space. "Super" and "cali" are found joined, but "then" and "some"
                // are not found as "thensome".
                const bool brokenWord = text.find(line.text + next) != std::string::npos;
                // Continuation bytes are taken along with the first byte, so a Cyrillic letter
                // gives 2 and the measured text stays valid UTF-8.
                size_t take = 1; // the next character, or the next word
                while (take < next.size() &&
                       (static_cast<unsigned char>(next[take]) & 0xC0) == 0x80) {
                    ++take;
                }
                const std::string more = brokenWord
                                             ? line.text + next.substr(0, take)
                                             : line.text + " " + next.substr(0, next.find(' '));
                EXPECT_GT(width(more), maxWidth) << "'" << line.text << "' could take more";
            }
        }
    }
}
