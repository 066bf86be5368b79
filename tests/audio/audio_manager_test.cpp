// The sound manager stepped on the fixed clock: music changes, effects and their scene fade,
// manual channels and the two ways of switching the sound.
#include "app/ManagerTestSupport.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>

using manager_support::Clip;

namespace {

// Drives an AudioManager frame by frame and compares the volumes and clips of its channels. Music
// runs on one looping channel and changes track through a fade, effects get short-lived channels
// tracked in three vectors of equal length, and manual channels stay until their caller deletes
// them. One sound switch, kept in the preferences, governs them. Calls act on the manager at once,
// while fades and the removal of ended effects need frames, so tests step the world before
// checking those. A fade lasts 0.3 s, or 18 frames of 1/60 s.
constexpr float kNear = 1e-4f;

struct AudioFixture : ::testing::Test {
    testing_support::TestWorld tw;
    engine::ClipRef a = Clip("a", 100), b = Clip("b", 100), c = Clip("c", 100);
    engine::ClipRef fx = Clip("fx", 5), click = Clip("click", 5);
    // Null until SetUp has found the manager. A test that destroys the manager sets it back to
    // null, or TearDown would read a destroyed object.
    AudioManager* am = nullptr;
    void SetUp() override {
        // Instance is static and can outlive a world, so a manager left over from an earlier test
        // is caught before it is taken for the new one.
        ASSERT_EQ(AudioManager::Instance, nullptr);
        tw->scenes().RegisterScene(
            "One", [](engine::World&, engine::Node& root) { root.AddChild("one"); });
        tw->scenes().RegisterScene(
            "Two", [](engine::World&, engine::Node& root) { root.AddChild("two"); });
        manager_support::WakeManager(*tw, 1, [this](GameManager& gm) { gm.buttonClip = click; });
        am = AudioManager::Instance;
        ASSERT_NE(am, nullptr);
    }
    void TearDown() override {
        if (am == nullptr) {
            return;
        }
        // One index describes one effect in all three vectors: its channel, whether it is tied to
        // the scene and whether it is fading. Erasing from one vector alone would give a channel
        // its neighbour's flags.
        EXPECT_EQ(am->fxSources_.size(), am->fxSources_SceneDependant.size());
        EXPECT_EQ(am->fxSources_.size(), am->fxSources_BajarVolumen.size());
    }
    engine::AudioSource& music() { return *am->musicSource_; }
    // Live channels on the manager's object, the music channel included.
    int Channels() {
        int n = 0;
        for (const auto& component : am->node().components()) {
            n += dynamic_cast<engine::AudioSource*>(component.get()) && !component->IsDestroyed();
        }
        return n;
    }
    // The frame lets the load take effect. A fade set off by it has not moved yet on return, so
    // tests count their fade frames from here.
    void ChangeScene(const char* name) {
        tw->scenes().LoadScene(name);
        tw->Frame();
    }
    int StoredSwitch() { return tw.prefs.GetInt(GameManager::PP_audioOnOff__________, -1); }
};

} // namespace

// ---- music --------------------------------------------------------------------------------

TEST_F(AudioFixture, TheMusicChannelLoopsAndWaitsToBeAsked) {
    EXPECT_TRUE(music().loop);
    EXPECT_FALSE(am->IsMusicPlaying());
    am->PlayMusic(a, 0.6f);
    EXPECT_TRUE(am->IsMusicPlaying());
    EXPECT_EQ(music().clip, a);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(am->currentMusicVolume_, 0.6f);
}

// The second call is dropped whole, its volume of 0.2 included. 30 frames are more than the 18 of
// a fade, so a change begun by it would be visible.
TEST_F(AudioFixture, TheTrackAlreadyPlayingChangesNothingWhateverTheVolume) {
    am->PlayMusic(a, 0.6f);
    tw.Frames(3);
    am->PlayMusic(a, 0.2f);
    tw.Frames(30);
    EXPECT_FALSE(am->changingMusic_);
    EXPECT_EQ(music().clip, a);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.6f);
}

// The old track goes from 0.6 to 0.3 in 9 frames, is still on the channel after 17 and replaced
// after 19. Frame 18 is not checked, since summed frame times may fall just short of 0.3 s.
TEST_F(AudioFixture, ANewTrackFadesTheOldOneOutAndStartsAtItsOwnVolume) {
    am->PlayMusic(a, 0.6f);
    am->PlayMusic(b, 0.8f);
    tw.Frames(9); // half the fade
    EXPECT_EQ(music().clip, a);
    EXPECT_NEAR(am->GetMusicVolume(), 0.3f, 0.01f);
    tw.Frames(8);
    EXPECT_EQ(music().clip, a) << "still fading";
    tw.Frames(2);
    EXPECT_EQ(music().clip, b);
    EXPECT_TRUE(am->IsMusicPlaying());
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.8f) << "no fade-in";
    EXPECT_FLOAT_EQ(am->currentMusicVolume_, 0.8f);
    EXPECT_FALSE(am->changingMusic_);
}

// The restarted fade begins at the volume heard at that moment and takes its full time again. 9
// frames lead from 1.0 to about 0.5, kept in cuurentMusicMaxVolume_, and 9 more to 0.25. Then c
// starts, not the b asked for in between.
TEST_F(AudioFixture, AskingAgainDuringAChangeRestartsItTowardsTheNewestTrack) {
    am->PlayMusic(a, 1.0f);
    am->PlayMusic(b, 0.7f);
    tw.Frames(9);
    const float midway = am->GetMusicVolume();
    am->PlayMusic(c, 0.5f);
    EXPECT_FLOAT_EQ(am->cuurentMusicMaxVolume_, midway);
    tw.Frames(9);
    EXPECT_NEAR(am->GetMusicVolume(), midway * 0.5f, 0.02f);
    tw.Frames(10);
    EXPECT_EQ(music().clip, c);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.5f);
}

// The change runs its usual course while the switch is off, at volume 0. The volume asked for is
// remembered, so switching on gives b its 0.8.
TEST_F(AudioFixture, ANewTrackWhileTheSoundIsOffStaysSilentUntilSwitchedOn) {
    am->PlayMusic(a, 0.6f);
    am->SetVolume(false);
    am->PlayMusic(b, 0.8f);
    tw.Frames(9);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
    tw.Frames(10);
    EXPECT_EQ(music().clip, b);
    EXPECT_TRUE(am->IsMusicPlaying());
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
    am->SetVolume(true);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.8f);
}

// On a stopped channel there is no fade to wait for and b starts within the call. With the sound
// off currentMusicVolume_ is not updated on this path, so switching on brings back the 0.5 of a.
TEST_F(AudioFixture, AnIdleStartWhileOffKeepsTheVolumeOfTheTrackBefore) {
    am->PlayMusic(a, 0.5f);
    am->StopMusic(false);
    am->SetVolume(false);
    am->PlayMusic(b, 0.9f);
    EXPECT_TRUE(am->IsMusicPlaying());
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(am->currentMusicVolume_, 0.5f);
    am->SetVolume(true);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.5f);
}

TEST_F(AudioFixture, StoppingWithAFadeEndsInSilenceAndStartingNothing) {
    am->PlayMusic(a, 0.8f);
    am->StopMusic(true);
    tw.Frames(9);
    EXPECT_TRUE(am->IsMusicPlaying());
    EXPECT_NEAR(am->GetMusicVolume(), 0.4f, 0.01f);
    tw.Frames(10);
    EXPECT_FALSE(am->IsMusicPlaying());
    EXPECT_FALSE(am->changingMusic_);
}

TEST_F(AudioFixture, StoppingWithoutAFadeIsImmediate) {
    am->PlayMusic(a, 0.8f);
    am->StopMusic(false);
    EXPECT_FALSE(am->IsMusicPlaying());
}

// SetMusicVolume changes what is heard and leaves currentMusicVolume_ at 0.6. 1.7 is cut to 1,
// -0.5 raised to 0, and with the switch off the channel stays at 0.
TEST_F(AudioFixture, SetMusicVolumeClampsAndHonoursTheSwitch) {
    struct Case {
        bool on;
        float asked;
        float heard;
    };
    for (const Case k : {Case{true, 1.7f, 1.0f}, Case{true, -0.5f, 0.0f}, Case{true, 0.4f, 0.4f},
                         Case{false, 1.7f, 0.0f}, Case{false, 0.4f, 0.0f}}) {
        SCOPED_TRACE(k.asked);
        // The cases share one manager, so the switch goes on again after a case that ended with it
        // off. From the second case on, PlayMusic finds a already playing and does nothing; it is
        // SetVolume that brings 0.6 back.
        am->SetVolume(true);
        am->PlayMusic(a, 0.6f);
        am->SetVolume(k.on);
        am->SetMusicVolume(k.asked);
        EXPECT_FLOAT_EQ(am->GetMusicVolume(), k.heard);
        EXPECT_FLOAT_EQ(am->currentMusicVolume_, 0.6f);
    }
}

TEST_F(AudioFixture, ChangeMusicVolumeOnlyActsOnPlayingMusicWithTheSoundOn) {
    // Set on the channel directly, so that a call without effect can be told from one that changes
    // the volume.
    music().SetVolume(0.3f);
    am->ChangeMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.3f) << "not playing";
    am->PlayMusic(a, 0.6f);
    am->ChangeMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.9f);
    am->SetVolume(false);
    am->ChangeMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
}

// ---- effects ------------------------------------------------------------------------------

TEST_F(AudioFixture, EachEffectGetsAChannelOfItsOwnThatGoesWhenItEnds) {
    const int before = Channels();
    // 0.1 s is 6 frames, so this effect has ended and been cleared away within the 8 below, while
    // the 5 s one goes on.
    engine::AudioSource* shortOne = am->PlaySound(Clip("short", 0.1f), 0.5f, true);
    // This overload takes no volume and plays at 1.0. The bool says that the effect is not tied to
    // the scene.
    engine::AudioSource* longOne = am->PlaySound(fx, false);
    ASSERT_NE(shortOne, longOne);
    EXPECT_TRUE(shortOne->IsPlaying());
    EXPECT_FLOAT_EQ(shortOne->volume(), 0.5f);
    EXPECT_FLOAT_EQ(longOne->volume(), 1.0f);
    EXPECT_EQ(am->fxSources_, (std::vector<engine::AudioSource*>{shortOne, longOne}));
    EXPECT_EQ(am->fxSources_SceneDependant, (std::vector<bool>{true, false}));
    EXPECT_EQ(am->fxSources_BajarVolumen, (std::vector<bool>{false, false}));
    EXPECT_EQ(Channels(), before + 2);
    tw.Frames(8);
    EXPECT_EQ(am->fxSources_, (std::vector<engine::AudioSource*>{longOne}));
    EXPECT_EQ(Channels(), before + 1);
}

TEST_F(AudioFixture, AClickUsesTheManagersButtonSound) {
    engine::AudioSource* channel = am->PlayClick(0.4f);
    EXPECT_EQ(channel->clip, click);
    EXPECT_FLOAT_EQ(channel->volume(), 0.4f);
    EXPECT_EQ(am->fxSources_SceneDependant, (std::vector<bool>{true}));
}

// The channel is made and runs at volume 0, so the caller gets a usable pointer with the sound off
// too.
TEST_F(AudioFixture, EffectsStartedWhileOffPlaySilently) {
    am->SetVolume(false);
    engine::AudioSource* channel = am->PlaySound(fx, 0.8f, true);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_FLOAT_EQ(channel->volume(), 0.0f);
}

// A scene load marks the tied effects in fxSources_BajarVolumen, and marked ones lose the same
// 1/18 per frame whatever they began at. After 9 frames 1.0 has come down to 0.5 and 0.5 to 0. The
// free effect, the manual channel and the music are left at their volume.
TEST_F(AudioFixture, ASceneTiedEffectFadesOutWithinTheFadeTimeAfterASceneLoads) {
    engine::AudioSource* tied = am->PlaySound(fx, 1.0f, true);
    engine::AudioSource* softer = am->PlaySound(fx, 0.5f, true);
    engine::AudioSource* free = am->PlaySound(fx, 1.0f, false);
    engine::AudioSource* manual = am->PlayManualSound(fx, nullptr, 1.0f);
    am->PlayMusic(a, 0.6f);
    ChangeScene("Two");
    EXPECT_EQ(am->fxSources_BajarVolumen, (std::vector<bool>{true, true, false}));
    tw.Frames(9); // 0.15 s
    EXPECT_NEAR(tied->volume(), 0.5f, 0.01f);
    EXPECT_NEAR(softer->volume(), 0.0f, kNear) << "half as loud, silent in half the time";
    tw.Frames(9); // 0.3 s
    EXPECT_NEAR(tied->volume(), 0.0f, kNear);
    tw.Frames(2); // a silent channel goes on the next frame
    EXPECT_EQ(am->fxSources_, (std::vector<engine::AudioSource*>{free}));
    EXPECT_FLOAT_EQ(free->volume(), 1.0f);
    EXPECT_TRUE(am->IsManualSoundPlaying(manual));
    EXPECT_FLOAT_EQ(manual->volume(), 1.0f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.6f);
}

// The pointer is looked up among the effects, so a manual channel or null gives false and nothing
// stops. An effect stops at once, but its entries stay until the next frame.
TEST_F(AudioFixture, StopSoundEndsOnlyEffects) {
    engine::AudioSource* effect = am->PlaySound(fx, true);
    engine::AudioSource* manual = am->PlayManualSound(fx, nullptr, 1.0f);
    EXPECT_FALSE(am->StopSound(manual));
    EXPECT_TRUE(manual->IsPlaying());
    EXPECT_FALSE(am->StopSound(nullptr));
    EXPECT_TRUE(am->StopSound(effect));
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(am->fxSources_.size(), 1u) << "removed on the next frame";
    tw->Frame();
    EXPECT_TRUE(am->fxSources_.empty());
}

// ---- manual sounds ------------------------------------------------------------------------

TEST_F(AudioFixture, AManualChannelIsKeptReplayedAndDeletedByItsCaller) {
    // Null asks for a new channel. Passing the channel back, as further down, plays another clip
    // on it and returns the same pointer.
    engine::AudioSource* channel = am->PlayManualSound(fx, nullptr, 0.7f);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(am->fxSourcesManual_, (std::vector<engine::AudioSource*>{channel}));
    EXPECT_FLOAT_EQ(channel->volume(), 0.7f);
    // 400 frames are about 6.7 s against a clip of 5 s. An effect would have lost its channel by
    // then.
    tw.Frames(400); // longer than the clip: it ends but stays
    EXPECT_FALSE(am->IsManualSoundPlaying(channel));
    EXPECT_EQ(am->PlayManualSound(b, channel, 0.4f), channel);
    EXPECT_TRUE(am->IsManualSoundPlaying(channel));
    EXPECT_EQ(channel->clip, b);
    EXPECT_FLOAT_EQ(channel->volume(), 0.4f);
    ChangeScene("Two");
    EXPECT_TRUE(am->IsManualSoundPlaying(channel)) << "survives a scene change";

    const int before = Channels();
    EXPECT_TRUE(am->DeleteManualSound(channel));
    EXPECT_FALSE(am->IsManualSoundPlaying(channel));
    EXPECT_FALSE(am->DeleteManualSound(channel));
    tw->Frame();
    EXPECT_EQ(Channels(), before - 1);
    // The channel has left the manager by now, so the pointer must not be followed. Finding its
    // address absent from the list is enough to return false.
    EXPECT_FALSE(am->DeleteManualSound(channel)) << "the pointer is only compared";
}

// A channel handed in has to be in fxSourcesManual_. For an effect or the music channel the call
// returns null, leaves their clips alone and makes no new channel in their place.
TEST_F(AudioFixture, AChannelThatIsNotManualPlaysNothing) {
    engine::AudioSource* effect = am->PlaySound(fx, 0.3f, true);
    EXPECT_EQ(am->PlayManualSound(b, effect, 1.0f), nullptr);
    EXPECT_EQ(effect->clip, fx);
    EXPECT_FLOAT_EQ(effect->volume(), 0.3f);
    EXPECT_EQ(am->PlayManualSound(b, &music(), 1.0f), nullptr);
    EXPECT_EQ(music().clip, nullptr);
    EXPECT_TRUE(am->fxSourcesManual_.empty());
}

TEST_F(AudioFixture, AManualSoundStartedWhileOffIsSilent) {
    am->SetVolume(false);
    engine::AudioSource* channel = am->PlayManualSound(fx, nullptr, 0.7f);
    EXPECT_FLOAT_EQ(channel->volume(), 0.0f);
}

// ---- the sound switch ---------------------------------------------------------------------

TEST_F(AudioFixture, ToggleSetsFullVolumeAndLeavesManualChannelsWhileSetVolumeRestoresAll) {
    am->PlayMusic(a, 0.4f);
    engine::AudioSource* effect = am->PlaySound(fx, 0.5f, true);
    engine::AudioSource* manual = am->PlayManualSound(fx, nullptr, 0.7f);
    // Taken after the sounds are started, so that just the switching counts: two toggles and two
    // SetVolume calls make the 4 saves at the end.
    const int saves = tw.prefs.SaveCount();

    am->ToggleVolume();
    EXPECT_FALSE(am->GetVolume());
    EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(manual->volume(), 0.7f) << "the short way leaves manual channels";
    EXPECT_EQ(StoredSwitch(), 0);

    // Toggling back does not recall earlier volumes: the effect started at 0.5 and the music at
    // 0.4, and both return at 1.0.
    am->ToggleVolume();
    EXPECT_TRUE(am->GetVolume());
    EXPECT_FLOAT_EQ(effect->volume(), 1.0f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 1.0f) << "whatever the track's volume";
    EXPECT_EQ(StoredSwitch(), 1);

    // Setting the switch to the value it already has still applies it. The music goes back to the
    // 0.4 in currentMusicVolume_, while the manual channel, started at 0.7, goes to 1.0.
    am->SetVolume(am->GetVolume());
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(manual->volume(), 1.0f);
    EXPECT_FLOAT_EQ(effect->volume(), 1.0f);

    am->SetVolume(false);
    EXPECT_FLOAT_EQ(manual->volume(), 0.0f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), 0.0f);
    EXPECT_EQ(StoredSwitch(), 0);
    EXPECT_EQ(tw.prefs.SaveCount(), saves + 4) << "every switch is saved";
}

// ---- lifetime -----------------------------------------------------------------------------

TEST_F(AudioFixture, ASecondSoundManagerStaysInert) {
    engine::Node& other = tw->sceneRoot().AddChild("other");
    // Instance is taken, so this one makes no music channel and its musicSource_ stays null. The
    // scene change below has to work with both objects alive.
    auto& second = other.AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance, am);
    EXPECT_EQ(second.musicSource_, nullptr);
    ChangeScene("One"); // its absent listener must not matter
    EXPECT_EQ(AudioManager::Instance, am);
}

TEST_F(AudioFixture, ADestroyedManagerStopsListeningForScenes) {
    // A tied effect is left playing, so a listener still registered after the destruction would
    // have something to mark when the scene loads.
    am->PlaySound(fx, true);
    tw->lifecycle().DestroyImmediate(am->node());
    EXPECT_EQ(AudioManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance, nullptr);
    ChangeScene("Two");
    tw->Frame();
    EXPECT_EQ(tw->scenes().activeScene(), "Two");
    am = nullptr;
}
