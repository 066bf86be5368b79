// Random sources, the headless mixer, curves and animated markers.
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "support/TestWorld.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace engine;

// Each service is driven on its own with small, known inputs: seeded number sources, a sound file
// written on the spot, preset curves and clips built in code. The random sources and curves need
// no world. Sound and animation run on the fixed clock of a test world at 60 frames a second, so
// the frame counts place each check just before or after a known moment.
TEST(IntRandom, StaysInItsHalfOpenRangeAndCoversIt) {
    IntRandom r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        const int v = r.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++seen[v];
    }
    // A value that never came up has no entry in the map, so the loop below would not notice it
    // missing.
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [v, n] : seen) {
        // 6000 draws over three values give 2000 each on average with a standard deviation of
        // about 37, so 200 leaves ample room.
        EXPECT_NEAR(n, 2000, 200) << v;
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(ByteSources, AFileSourceReturnsItsBytesThenReportsExhaustion) {
    int exhausted = 0;
    FileByteSource src({3, 1, 4}, [&] { ++exhausted; });
    EXPECT_EQ(src.NextByte(), 3);
    EXPECT_EQ(src.NextByte(), 1);
    EXPECT_EQ(src.NextByte(), 4);
    // Reading the last byte does not count as exhaustion; only the next read, with nothing left,
    // calls back.
    EXPECT_EQ(exhausted, 0);
    src.NextByte();
    EXPECT_EQ(exhausted, 1);
}

TEST(ByteSources, ASeededSourceIsReproducible) {
    SeededByteSource a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 32; ++i) {
        const uint8_t x = a.NextByte();
        EXPECT_EQ(x, b.NextByte());
        // Two different streams may still agree on single bytes, so one difference in 32 is
        // enough. The operator does not short-circuit, so c advances in step with a.
        differs |= x != c.NextByte();
    }
    EXPECT_TRUE(differs);
}

namespace {
// Writes a silent mono PCM file of 16-bit samples and returns its path. The length is part of the
// name, so clips of different lengths do not overwrite each other.
std::string WriteWav(float seconds) {
    const std::string path = ::testing::TempDir() + "clip-" + std::to_string(seconds) + ".wav";
    // The sample count is cut to a whole number before doubling, so the byte count is always even:
    // 0.5 s gives 11025 samples and 22050 bytes.
    const uint32_t rate = 22050, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        f.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [&](uint16_t v) {
        f.write(reinterpret_cast<const char*>(&v), 2);
    };
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for the form type, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f << "data";
    u32(bytes);
    f << std::string(bytes, '\0');
    // The stream is closed as the function returns, so the caller finds the file complete.
    return path;
}
} // namespace

TEST(HeadlessMixer, AClipEndsAfterItsDurationOfGameClock) {
    testing_support::TestWorld tw;
    const std::string path = WriteWav(0.5f);
    EXPECT_NEAR(WavDurationSeconds(path), 0.5f, 1e-3);
    auto& src = tw->sceneRoot().AddChild("s").AddComponent<AudioSource>();
    src.clip = tw.audio.Load(path);
    src.Play();
    // 29 frames are 0.483 s and 31 are 0.517 s, one on each side of the clip's half second.
    tw.Frames(29);
    EXPECT_TRUE(src.IsPlaying());
    tw.Frames(2);
    EXPECT_FALSE(src.IsPlaying());
    src.loop = true;
    src.Play();
    // Two seconds are four times the clip's length, so only looping can keep it playing.
    tw.Frames(120);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(WavDurationSeconds("/nonexistent.wav"), 0.0f);
}

TEST(Curves, PresetsRunFromZeroToOneAndEaseOutLeadsLinear) {
    for (const Curve& c : {Curve::Linear(), Curve::EaseOut(), Curve::EaseInOut()}) {
        EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
        // Beyond the last key the curve holds its end value.
        EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
    }
    EXPECT_NEAR(Curve::Linear().Evaluate(0.3f), 0.3f, 1e-5);
    EXPECT_GT(Curve::EaseOut().Evaluate(0.3f), 0.4f);
    EXPECT_NEAR(Curve::EaseInOut().Evaluate(0.5f), 0.5f, 1e-5);
}

TEST(Animator, ATriggerPlaysItsClipFromTheStart) {
    testing_support::TestWorld tw;
    Node& mark = tw->sceneRoot().AddChild("mark");
    auto& group = mark.AddComponent<FadeGroup>();
    auto& anim = mark.AddComponent<Animator>();
    AnimClip fadeIn;
    fadeIn.duration = 0.5f;
    fadeIn.tracks.push_back({mark.handle(), AnimProperty::GroupAlpha, Curve({{0, 0}, {0.5f, 1}})});
    anim.clips["turn"] = fadeIn;
    anim.SetTrigger("turn");
    // No frame has run since the trigger, so the clip's first value must already be in place.
    EXPECT_FLOAT_EQ(group.alpha, 0);
    // Twice the clip's length, which also shows that the last value stays once the clip has ended.
    tw.Frames(60);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    anim.SetTrigger("next"); // a trigger without a clip is still recorded
    EXPECT_EQ(anim.TriggerHistory(), (std::vector<std::string>{"turn", "next"}));
}

// Deactivating an animated marker and activating it again must not leave it in the pose its
// last clip ended on: a mark lit at the end of one round would stay lit in the next.
TEST(Animator, ActivatedAgainItStartsFromTheScenesPose) {
    struct Case {
        const char* when;
        int framesBeforeOff; // into a one-second clip
    };
    for (const Case c : {Case{"after the clip ended", 90}, Case{"halfway through", 30}}) {
        SCOPED_TRACE(c.when);
        testing_support::TestWorld tw;
        Node& mark = tw->sceneRoot().AddChild("mark");
        auto& group = mark.AddComponent<FadeGroup>();
        // This and the values set on the arrow below are the pose to return to; they have to be in
        // place before the trigger lets the clip overwrite them.
        group.alpha = 0;
        Node& arrow = mark.AddChild("arrow");
        auto& image = arrow.AddComponent<Image>();
        arrow.rect().anchoredPosition = {5, 7};
        arrow.rect().rotation = 10;
        auto& anim = mark.AddComponent<Animator>();
        AnimClip turn;
        turn.duration = 1;
        const Curve rise({{0, 0}, {1, 1}});
        for (AnimProperty p :
             {AnimProperty::Scale, AnimProperty::AnchoredX, AnimProperty::AnchoredY,
              AnimProperty::Rotation, AnimProperty::ImageAlpha}) {
            // The keys from 40 to 60 keep clear of every scene value checked below, so a property
            // that was not restored cannot pass by chance.
            turn.tracks.push_back({arrow.handle(), p, Curve({{0, 40}, {1, 60}})});
        }
        turn.tracks.push_back({mark.handle(), AnimProperty::GroupAlpha, rise});
        anim.clips["turn"] = turn;

        anim.SetTrigger("turn");
        tw.Frames(c.framesBeforeOff);
        // Makes sure the clip really moved something: halfway through, the alpha is 0.5.
        ASSERT_GT(group.alpha, 0.4f);
        mark.SetActive(false);
        // No frame runs between switching off and on or before the checks, so these two calls
        // alone must restore the pose.
        mark.SetActive(true);
        EXPECT_FLOAT_EQ(group.alpha, 0);
        EXPECT_FLOAT_EQ(arrow.rect().scale.x, 1);
        EXPECT_FLOAT_EQ(arrow.rect().anchoredPosition.x, 5);
        EXPECT_FLOAT_EQ(arrow.rect().anchoredPosition.y, 7);
        EXPECT_FLOAT_EQ(arrow.rect().rotation, 10);
        EXPECT_FLOAT_EQ(image.color.a, 1);
        EXPECT_EQ(anim.Playing(), "");
        tw.Frames(30);
        EXPECT_FLOAT_EQ(group.alpha, 0) << "a clip cut short does not resume";

        anim.SetTrigger("turn"); // and a new trigger plays as before
        tw.Frames(90);
        EXPECT_FLOAT_EQ(group.alpha, 1);
    }
}
