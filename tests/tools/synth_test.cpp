/*
 * Renders the game's clips in memory, holds their length, loudness, peak and edges to set bands,
 * and checks the WAV encoding down to single bytes. A parameterised test finds each row's clip in
 * the catalogue by file name, renders and measures it and then, by its loops flag, applies either
 * the seam check or the fade check. A separate list of names pins the catalogue itself, so a new
 * clip needs an entry there as well as its own row of bands. Only the file tests touch the disk,
 * through a temporary path that the fixture removes afterwards.
 */
#include "clips.h"
#include "dsp.h"
#include "mastering.h"
#include "wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace synth {
namespace {

// What one clip must measure up to, both ends of each band included. The loops flag decides
// whether the catalogue must call the clip music and which edge check runs.
struct ClipExpectation {
    std::string fileName;
    double minSeconds;
    double maxSeconds;
    double minRmsDb;
    double maxRmsDb;
    bool loops;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// so it has to stay beside the struct.
void PrintTo(const ClipExpectation& clip, std::ostream* os) {
    *os << clip.fileName;
}

const ClipSpec* findClip(const std::string& fileName) {
    for (const ClipSpec& clip : clipCatalogue()) {
        if (clip.fileName == fileName) {
            return &clip;
        }
    }
    return nullptr;
}

double seconds(const Samples& samples) {
    return static_cast<double>(samples.size()) / kSampleRate;
}

// Takes the list by value because nth_element reorders it. It must not be empty: size() - 1 would
// wrap round. The index is cut down, not rounded: for 5 values at 0.99 it is 3.96, so 3, the
// second largest.
double percentile(std::vector<double> values, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

// First and second differences across every neighbouring pair inside the track.
std::vector<double> differences(const Samples& s, int order) {
    std::vector<double> out;
    // Starting at 2 keeps s[i - 2] in range, so either order yields size() - 2 values.
    for (std::size_t i = 2; i < s.size(); ++i) {
        const double first = s[i] - s[i - 1];
        // Zero on a straight line and large at a kink: 1, 2, 3 gives 3 - 4 + 1 = 0, while 1, 2, 1
        // gives -2.
        const double second = s[i] - 2.0 * s[i - 1] + s[i - 2];
        out.push_back(std::abs(order == 1 ? first : second));
    }
    return out;
}

class ClipLevelsTest : public testing::TestWithParam<ClipExpectation> {};

// A loop must carry on across its seam as smoothly as anywhere inside it.
void expectSeamless(const Samples& s) {
    ASSERT_GT(s.size(), 3U);
    const std::size_t n = s.size();
    // The seam is read as a loop plays it, with s[0] coming right after s[n - 1]. The limit is the
    // 99th percentile and not the maximum, so a rare spike inside the track cannot excuse an
    // equally large one at the seam.
    const double jump = std::abs(s[0] - s[n - 1]);
    const double bend = std::abs(s[0] - 2.0 * s[n - 1] + s[n - 2]);
    EXPECT_LE(jump, percentile(differences(s, 1), 0.99));
    EXPECT_LE(bend, percentile(differences(s, 2), 0.99));
}

// One-shots fade in and out, so they neither start nor stop with a click.
void expectFadedEdges(const Samples& s) {
    EXPECT_LT(std::abs(s.front()), 0.01F);
    EXPECT_LT(std::abs(s.back()), 0.01F);
}

TEST_P(ClipLevelsTest, RendersWithinItsBandsAndEndsCleanly) {
    const ClipExpectation& expected = GetParam();
    const ClipSpec* clip = findClip(expected.fileName);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind == ClipKind::Music, expected.loops);

    const Samples samples = clip->render();
    const Levels levels = measureLevels(samples);
    // Stops here on a non-finite result, since NaN would break the ordering that nth_element
    // relies on in the seam check.
    ASSERT_TRUE(levels.finite);
    EXPECT_GE(seconds(samples), expected.minSeconds);
    EXPECT_LE(seconds(samples), expected.maxSeconds);
    EXPECT_LE(levels.peak, 0.9F);
    EXPECT_LT(std::abs(levels.mean), 0.002);
    EXPECT_GE(levels.rmsDb, expected.minRmsDb);
    EXPECT_LE(levels.rmsDb, expected.maxRmsDb);
    if (expected.loops) {
        expectSeamless(samples);
    } else {
        expectFadedEdges(samples);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllClips, ClipLevelsTest,
    testing::Values(ClipExpectation{"button.wav", 0.06, 0.12, -24, -12, false},
                    ClipExpectation{"place.wav", 0.15, 0.30, -24, -12, false},
                    ClipExpectation{"theme_select.wav", 0.3, 0.6, -24, -12, false},
                    ClipExpectation{"theme_cannot.wav", 0.2, 0.4, -24, -12, false},
                    ClipExpectation{"score.wav", 0.3, 0.6, -24, -12, false},
                    ClipExpectation{"win.wav", 1.5, 3.0, -24, -12, false},
                    ClipExpectation{"lose.wav", 1.5, 3.0, -24, -12, false},
                    ClipExpectation{"transition.wav", 0.6, 1.0, -24, -12, false},
                    ClipExpectation{"splash.wav", 1.5, 2.5, -24, -12, false},
                    ClipExpectation{"menu_music.wav", 20, 60, -26, -16, true},
                    ClipExpectation{"game_music_1.wav", 20, 60, -26, -16, true},
                    ClipExpectation{"game_music_2.wav", 20, 60, -26, -16, true},
                    ClipExpectation{"game_music_3.wav", 20, 60, -26, -16, true}),
    [](const testing::TestParamInfo<ClipExpectation>& info) {
        // Underscores are reserved in GoogleTest names and a dot is not allowed, so
        // game_music_1.wav becomes gameXmusicX1.
        std::string name = info.param.fileName.substr(0, info.param.fileName.find('.'));
        std::ranges::replace(name, '_', 'X');
        return name;
    });

TEST(ClipCatalogueTest, ShipsEveryClipTheGameLoadsExactlyOnce) {
    const std::vector<std::string> wanted{
        "button.wav",     "place.wav",        "theme_select.wav", "theme_cannot.wav",
        "score.wav",      "win.wav",          "lose.wav",         "transition.wav",
        "splash.wav",     "menu_music.wav",   "game_music_1.wav", "game_music_2.wav",
        "game_music_3.wav"};
    std::vector<std::string> names;
    for (const ClipSpec& clip : clipCatalogue()) {
        names.emplace_back(clip.fileName);
    }
    // Sorting both lists makes catalogue order irrelevant, while a missing, extra or repeated name
    // still fails the comparison.
    std::ranges::sort(names);
    std::vector<std::string> sortedWanted = wanted;
    std::ranges::sort(sortedWanted);
    EXPECT_EQ(names, sortedWanted);
}

TEST(ClipCatalogueTest, RendersIdenticallyEveryTime) {
    for (const char* name : {"place.wav", "transition.wav", "lose.wav"}) {
        const ClipSpec* clip = findClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(encodeWav(clip->render(), kSampleRate), encodeWav(clip->render(), kSampleRate))
            << name;
    }
}

// Normalised by both energies, so level drops out: a copy at half volume still gives 0.5 /
// sqrt(0.25) = 1, and an inverted one -1. Only the shared length counts. Silence in either track
// gives 0 / 0, a NaN that fails the EXPECT_LT in the caller.
double correlation(const Samples& a, const Samples& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

TEST(GameMusicTest, TheThreeTracksAreDifferentMusic) {
    const std::vector<Samples> tracks{renderGameMusic1(), renderGameMusic2(), renderGameMusic3()};
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        for (std::size_t j = i + 1; j < tracks.size(); ++j) {
            EXPECT_LT(std::abs(correlation(tracks[i], tracks[j])), 0.2) << i + 1 << " vs " << j + 1;
        }
    }
}

TEST(MixTest, TailPastTheEndWrapsOnlyInALoop) {
    const Samples voice{1.0F, 2.0F, 3.0F};
    Samples loop(4, 0.0F);
    // The voice starts at index 2 of 4, so its third sample falls on index 4 and wraps to 0: 3 *
    // 0.5 = 1.5. Without looping that sample is dropped, and with no gain given the others go in
    // unscaled.
    mixInto(loop, voice, 2, true, 0.5F);
    EXPECT_EQ(loop, (Samples{1.5F, 0.0F, 0.5F, 1.0F}));
    Samples once(4, 0.0F);
    mixInto(once, voice, 2, false);
    EXPECT_EQ(once, (Samples{0.0F, 0.0F, 1.0F, 2.0F}));
}

// Builds the value from the highest byte down: 0x22, 0x56 gives 0x5622, which is 22050. at()
// throws on a short file instead of reading past its end.
std::uint32_t readLittle(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8U) | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

std::string readTag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

class WavFileTest : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }

    std::vector<std::uint8_t> writeAndReadBack(const Samples& samples) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. With no
        // file to open the result is empty, and the size check in the test stops it.
        EXPECT_TRUE(writeWav(path_, samples, kSampleRate));
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("synth_test_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
};

TEST_F(WavFileTest, WritesAMono16BitPcmHeader) {
    const std::vector<std::uint8_t> bytes = writeAndReadBack(Samples(5, 0.0F));
    ASSERT_EQ(bytes.size(), 44U + 10U);
    EXPECT_EQ(readTag(bytes, 0), "RIFF");
    // The RIFF length leaves out the tag and itself: 54 - 8 = 46.
    EXPECT_EQ(readLittle(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(readTag(bytes, 8), "WAVE");
    EXPECT_EQ(readTag(bytes, 12), "fmt ");
    EXPECT_EQ(readLittle(bytes, 16, 4), 16U);
    EXPECT_EQ(readLittle(bytes, 20, 2), 1U); // PCM
    EXPECT_EQ(readLittle(bytes, 22, 2), 1U); // mono
    EXPECT_EQ(readLittle(bytes, 24, 4), 22050U);
    EXPECT_EQ(readLittle(bytes, 28, 4), 22050U * 2U);
    EXPECT_EQ(readLittle(bytes, 32, 2), 2U);
    EXPECT_EQ(readLittle(bytes, 34, 2), 16U);
    EXPECT_EQ(readTag(bytes, 36), "data");
    EXPECT_EQ(readLittle(bytes, 40, 4), 10U);
}

TEST_F(WavFileTest, StoresSamplesAsRoundedClampedLittleEndianIntegers) {
    const std::vector<std::uint8_t> bytes = writeAndReadBack({0.0F, 0.5F, -1.0F, 1.5F, -2.0F});
    ASSERT_EQ(bytes.size(), 54U);
    // Full scale is 32767 on both sides: 0.5 * 32767 = 16383.5 rounds to 16384, -1 gives -32767
    // and not -32768, and 1.5 and -2 are clamped.
    const std::vector<std::int16_t> expected{0, 16384, -32767, 32767, -32767};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The cast restores the sign: 0x8001 is read as 32769 and becomes -32767.
        const auto stored = static_cast<std::int16_t>(readLittle(bytes, 44 + 2 * i, 2));
        EXPECT_EQ(stored, expected[i]) << "sample " << i;
    }
}

TEST_F(WavFileTest, ReportsFailureWhenTheFileCannotBeCreated) {
    EXPECT_FALSE(writeWav(path_ / "missing" / "x.wav", Samples(3, 0.0F), kSampleRate));
}

} // namespace
} // namespace synth
