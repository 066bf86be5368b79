// SDL_mixer sound on SDL's dummy audio driver, and the silent fallback without a device.
#include "PlatformTestSupport.h"
#include "platform/SdlAudio.h"
#include <gtest/gtest.h>

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        dir_.Write("sfx/tone.wav", platform_test::MakeWav(22050, 0.5f));
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    platform::LogFn Logger() {
        return [this](std::string_view l) {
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
        log_.clear();
        const auto clip = audio.Load(name);
        EXPECT_EQ(clip->duration, 0) << name;
        EXPECT_FALSE(clip->data) << name;
        EXPECT_FALSE(audio.IsPlaying(audio.Play(*clip, 1, false))) << name;
        ASSERT_EQ(log_.size(), 1u) << name;
        EXPECT_NE(log_[0].find(name), std::string::npos);
    }
}

TEST_F(SdlAudioTest, NoDeviceKeepsTheSameStateSilently) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    platform::SdlAudio audio(dir_.Path(), Logger());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(log_.empty()) << "why there is no sound is logged";
    const auto clip = audio.Load("sfx/tone.wav");
    EXPECT_NEAR(clip->duration, 0.5f, 0.01f);
    EXPECT_EQ(clip->name, "sfx/tone.wav");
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

} // namespace
