// Our mixer, sound on SDL's dummy audio driver, and the silent fallback without a device.
#include "PlatformTestSupport.h"
#include "platform/SdlAudio.h"
#include <gtest/gtest.h>

namespace {

// Checks the sound layer at two levels. The fixture tests run the whole audio object on SDL's
// dummy driver, or with no device at all, and follow voices by the ids that Play returns, while
// the game clock is fed in through Advance. The plain tests call the mixing and skipping functions
// directly on hand-made voices, where each sample and position can be worked out. The driver hint
// must be set before an audio object is constructed, so SetUp sets it and each test builds its own
// object afterwards.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Override priority makes the hint win even over an audio driver chosen in the
        // environment, so the tests do not depend on the machine's sound hardware.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        dir_.Write("sfx/tone.wav", platform_test::MakeWav(22050, 0.5f));
    }
    // Hints are global to the process; without the reset the choice of driver would leak into
    // later tests.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    platform::LogFn Logger() {
        return [this](std::string_view l) {
            // The text is copied, because a string view may not outlive the call. The lambda holds
            // the fixture's address, which is valid as the audio objects are locals of the test
            // bodies.
            log_.emplace_back(l);
        };
    }
    platform_test::TempDir dir_;
    std::vector<std::string> log_;
};

TEST_F(SdlAudioTest, PlaysStopsAndReportsDuration) {
    platform::SdlAudio audio(dir_.Path(), Logger());
    ASSERT_TRUE(audio.HasDevice());
    const auto clip = audio.Load("sfx/tone.wav");
    EXPECT_NEAR(clip->duration, 0.5f, 0.01f);
    // Looped, so that only Stop can end it and the check after Stop cannot pass just because the
    // clip ran out.
    const int voice = audio.Play(*clip, 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.SetVolume(voice, 2.0f); // out of range is clamped, not an error
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    const int next = audio.Play(*clip, 1, true);
    EXPECT_NE(next, voice);
    EXPECT_TRUE(audio.IsPlaying(next));
    EXPECT_FALSE(audio.IsPlaying(voice)) << "the old id does not take over the reused channel";
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceAllPlay) {
    platform::SdlAudio audio(dir_.Path(), Logger());
    ASSERT_TRUE(audio.HasDevice());
    const auto clip = audio.Load(dir_.File("sfx/tone.wav"));
    std::vector<int> voices;
    // All of them loop, so none can end by itself before the check; a cap on voices, or a new
    // voice taking an older one's place, would show as an id no longer playing.
    for (int i = 0; i < 150; ++i) {
        voices.push_back(audio.Play(*clip, 1, true));
    }
    for (int v : voices) {
        EXPECT_TRUE(audio.IsPlaying(v)) << v;
    }
}

TEST_F(SdlAudioTest, MissingOrDamagedFileIsASilentClip) {
    dir_.Write("sfx/bad.wav", "RIFF not really");
    platform::SdlAudio audio(dir_.Path(), Logger());
    for (const char* name : {"sfx/none.wav", "sfx/bad.wav"}) {
        // Emptied for each name, so that the count below means exactly one message per failed
        // load, whatever was logged earlier.
        log_.clear();
        const auto clip = audio.Load(name);
        EXPECT_EQ(clip->duration, 0) << name;
        EXPECT_FALSE(clip->data) << name;
        // A clip without data can still be passed to Play; the id that comes back simply is not
        // playing, so callers need no special case.
        EXPECT_FALSE(audio.IsPlaying(audio.Play(*clip, 1, false))) << name;
        ASSERT_EQ(log_.size(), 1u) << name;
        EXPECT_NE(log_[0].find(name), std::string::npos);
    }
}

TEST_F(SdlAudioTest, NoDeviceKeepsTheSameStateSilently) {
    // Replaces the dummy driver chosen in SetUp, and has to come before the constructor, which is
    // where the device is opened.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    platform::SdlAudio audio(dir_.Path(), Logger());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(log_.empty()) << "why there is no sound is logged";
    const auto clip = audio.Load("sfx/tone.wav");
    EXPECT_NEAR(clip->duration, 0.5f, 0.01f);
    EXPECT_EQ(clip->name, "sfx/tone.wav");
    // Moves the clock off zero before playing. The 0.5 s clip started at 1.0 is due to end at 1.5,
    // so it plays at first and is over at 1.6, while the loop goes on until stopped.
    audio.Advance(1.0);
    const int once = audio.Play(*clip, 1, false);
    const int loop = audio.Play(*clip, 1, true);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Advance(1.6);
    EXPECT_FALSE(audio.IsPlaying(once)) << "ends after its duration of game clock";
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

struct MixCase {
    const char* what;
    std::vector<std::vector<int16_t>> clips; // one voice per clip
    float volume;
    bool loop;
    size_t frames;
    std::vector<int16_t> want;
    // Expected state of the first voice after all frames are mixed; a loop with samples never
    // finishes, but an empty one must.
    bool done;
};

TEST(MixVoices, SumsScalesClipsAndEnds) {
    // In the first case 30000 + 30000 is 60000, which must be held at 32767; wrapping to 16 bits
    // would give -5536, a loud click of the opposite sign.
    const MixCase cases[] = {
        {"loud voices clip, not wrap",
         {{30000, -30000}, {30000, -30000}},
         1,
         false,
         2,
         {32767, -32768},
         true},
        {"volume scales", {{1000, -1000}}, 0.5f, false, 2, {500, -500}, true},
        {"volume above 1 is 1", {{1000}}, 3, false, 1, {1000}, true},
        {"volume below 0 is silence", {{1000}}, -1, false, 1, {0}, true},
        {"a finished voice leaves silence", {{7, 8}}, 1, false, 4, {7, 8, 0, 0}, true},
        {"a loop wraps to its start", {{1, 2, 3}}, 1, true, 7, {1, 2, 3, 1, 2, 3, 1}, false},
        {"an empty loop does not hang", {{}}, 1, true, 2, {0, 0}, true},
    };
    for (const MixCase& c : cases) {
        std::vector<platform::MixVoice> voices;
        for (const auto& clip : c.clips) {
            voices.push_back({1, std::make_shared<const std::vector<int16_t>>(clip), 0, c.volume,
                              c.loop, false});
        }
        // Mixed in two calls so a voice carries its place from one buffer to the next.
        std::vector<int16_t> out(c.frames, 99);
        // Seven frames split into 3 and 4, so the three-sample loop reaches its end exactly at the
        // seam and must restart in the second call. A single frame splits into 0 and 1, so an
        // empty buffer must not disturb the voice.
        const size_t half = c.frames / 2;
        platform::MixVoices(voices, std::span(out).first(half));
        platform::MixVoices(voices, std::span(out).subspan(half));
        // The buffer starts full of 99, so the expected zeros show that silence is written and old
        // contents are not left in place or added to.
        EXPECT_EQ(out, c.want) << c.what;
        EXPECT_EQ(voices[0].done, c.done) << c.what;
    }
}

// While the device rests, voices move on as if heard: a sound ends when it would have, and a
// loop keeps its place in time.
TEST(SkipVoices, MovesVoicesOnAsMixingWould) {
    struct Case {
        const char* what;
        size_t length;
        size_t pos;
        bool loop;
        size_t skip;
        size_t wantPos;
        bool wantDone;
    };
    // A one-shot that reaches its end, even exactly (5 + 5 of 10), is done with its position back
    // at 0. A loop keeps the remainder: 8 + 5 is 13, leaving 3, and 1 + 95 is 96, leaving 6. An
    // empty clip ends even when looping, as there is no length to wrap by.
    const Case cases[] = {
        {"within the clip", 10, 2, false, 5, 7, false},
        {"past its end", 10, 8, false, 5, 0, true},
        {"to its very end", 10, 5, false, 5, 0, true},
        {"a loop wraps", 10, 8, true, 5, 3, false},
        {"a loop wraps many times", 10, 1, true, 95, 6, false},
        {"an empty clip ends", 0, 0, true, 3, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<platform::MixVoice> voices{
            {1, std::make_shared<const std::vector<int16_t>>(c.length, int16_t{5}), c.pos, 1,
             c.loop, false}};
        platform::SkipVoices(voices, c.skip);
        EXPECT_EQ(voices[0].pos, c.wantPos) << c.what;
        EXPECT_EQ(voices[0].done, c.wantDone) << c.what;
        // Skipped and mixed alike: the mixer takes it from there.
        std::vector<platform::MixVoice> mixed{
            {1, std::make_shared<const std::vector<int16_t>>(c.length, int16_t{5}), c.pos, 1,
             c.loop, false}};
        // As many frames as were skipped, so both paths cover the same stretch of time and must
        // agree on position and end.
        std::vector<int16_t> out(c.skip);
        platform::MixVoices(mixed, out);
        EXPECT_EQ(mixed[0].pos, voices[0].pos) << c.what;
        EXPECT_EQ(mixed[0].done, voices[0].done) << c.what;
    }
}

// Nothing to hear (the sound switched off, every voice at volume 0) for a second of game time:
// the device rests, sounds still end on time, and the first one to be heard wakes it at once.
TEST_F(SdlAudioTest, RestsWhileNothingCanBeHeard) {
    platform::SdlAudio audio(dir_.Path(), Logger());
    ASSERT_TRUE(audio.HasDevice());
    const auto clip = audio.Load("sfx/tone.wav"); // 0.5 s
    const int music = audio.Play(*clip, 0, true);
    const int effect = audio.Play(*clip, 0, false);
    double t = 0;
    // The clock goes up in steps of a sixtieth of a second and t carries on through the later
    // loops, so game time never runs backwards. This stretch stops short of the full second of
    // silence.
    for (; t < 0.9; t += 1.0 / 60) {
        audio.Advance(t);
    }
    EXPECT_FALSE(audio.Resting()) << "short silences keep the device on";
    for (; t < 1.7; t += 1.0 / 60) { // resting from 1 s on: past the effect's end
        audio.Advance(t);
    }
    EXPECT_TRUE(audio.Resting());
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effect)) << "a silent effect ends when it would have";
    // No Advance comes between this and the check: Play itself must wake the device, or the start
    // of the sound would be late.
    const int heard = audio.Play(*clip, 1, false);
    EXPECT_FALSE(audio.Resting()) << "woken by a sound to be heard";
    // Stopping the only audible voice starts a new silence at about 1.7 s, so the device should
    // rest again from about 2.7 s, before the loop ends at 2.9.
    audio.Stop(heard);
    for (; t < 2.9; t += 1.0 / 60) {
        audio.Advance(t);
    }
    EXPECT_TRUE(audio.Resting());
    // The silent loop is still playing, so raising its volume is enough to wake the device without
    // a new Play, and the following Advance must not put it back to rest.
    audio.SetVolume(music, 1); // the sound switched on again
    EXPECT_FALSE(audio.Resting());
    audio.Advance(t);
    EXPECT_FALSE(audio.Resting());
}

} // namespace
