// The notice that a run keeps no progress: shown once, with the reason in the player's
// language, gone after a few seconds, and never in the way of a touch.
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "scenes/ManagerObject.h"
#include "support/TestWorld.h"
#include "texts/GameTextsContainer.h"
#include "texts/SetText.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using NotKept = engine::PreferenceStore::NotKept;

// The first scene: a full-screen button under the manager's object, as a menu would be.
struct NoticeFixture : ::testing::Test {
    testing_support::TestWorld tw;
    int behindClicks = 0;
    void Start(NotKept why) {
        ASSERT_EQ(GameManager::Instance, nullptr);
        tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
        tw.platform.facts.deviceLanguage = "Spanish";
        tw.prefs.KeepInMemory(why);
        tw->scenes().RegisterScene("First", [this](engine::World& w, engine::Node& root) {
            engine::Node& behind = root.AddChild("Behind");
            behind.rect().Stretch();
            behind.AddComponent<engine::Image>();
            behind.AddComponent<engine::Button>().onClick = [this] {
                ++behindClicks;
            };
            BuildManagerObject(w, root);
        });
        tw->scenes().LoadScene("First");
        tw->scenes().ApplyPendingScene();
        tw->Frame();
    }
    engine::Node& Notice() {
        return GameManager::Instance->node().GetComponentInChildren<ProgressNotice>()->node();
    }
    float Alpha() { return Notice().GetComponent<engine::FadeGroup>()->alpha; }
    std::string Shown(const std::string& child) {
        return Notice().FindChild(child)->GetComponent<engine::Label>()->text;
    }
    static std::string Spanish(const std::string& code) {
        return GameTextsContainer::Instance->texts_.GetText(Texts::LanguageCode::ES, code);
    }
    // Frames until the notice has gone, or the limit.
    int FramesUntilHidden(int limit) {
        int frames = 0;
        while (Notice().activeSelf() && frames < limit) {
            tw->Frame();
            ++frames;
        }
        return frames;
    }
};

struct ReasonCase {
    NotKept why;
    const char* code;
};

class NoticeReasons : public NoticeFixture, public ::testing::WithParamInterface<ReasonCase> {};

} // namespace

TEST_P(NoticeReasons, ShowsTheReasonFadesAwayAndLetsTouchesThrough) {
    Start(GetParam().why);
    ASSERT_TRUE(Notice().activeInHierarchy());
    tw.Frames(60);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(Shown("progressNotKept"), Spanish("progressNotKept"));
    EXPECT_EQ(Shown("Reason"), Spanish(GetParam().code));
    EXPECT_NE(Shown("Reason").find(' '), std::string::npos) << "a sentence, not a code";
    // A press on the notice itself lands on what lies below it.
    engine::Vec2 corners[4];
    Notice().rect().WorldCorners(corners);
    tw.Tap((corners[0] + corners[2]) * 0.5f);
    EXPECT_EQ(behindClicks, 1);
    // In all 0.4 s in, 6 s shown, 0.4 s out: about 410 frames.
    const int left = FramesUntilHidden(1000);
    EXPECT_GT(left, 300);
    EXPECT_LT(left, 400);
    tw.Frames(600);
    EXPECT_FALSE(Notice().activeSelf()) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, NoticeReasons,
    ::testing::Values(ReasonCase{NotKept::UnreadableStore, "notKept_unreadable"},
                      ReasonCase{NotKept::FolderInUse, "notKept_inUse"},
                      ReasonCase{NotKept::NoFolder, "notKept_noFolder"},
                      ReasonCase{NotKept::NoLastingStorage, "notKept_noLastingStorage"}));

TEST_F(NoticeFixture, AStoreThatSavesShowsNoNoticeUntilAskedForOne) {
    Start(NotKept::No);
    EXPECT_FALSE(Notice().activeSelf());
    tw.Frames(30);
    EXPECT_FALSE(Notice().activeSelf());
    // A platform with no lasting storage says so through the same notice.
    Notice().GetComponent<ProgressNotice>()->Show("notKept_noFolder");
    tw.Frames(60);
    EXPECT_TRUE(Notice().activeInHierarchy());
    EXPECT_EQ(Shown("Reason"), Spanish("notKept_noFolder"));
}

// Notices that come while one is shown follow it in turn, each with its own headline; what the
// platform has to say comes the same way.
TEST_F(NoticeFixture, NoticesFollowEachOtherAndThePlatformsComeTheSameWay) {
    Start(NotKept::NoLastingStorage);
    tw.platform.AddNotice({"storageAtRisk", "storageAtRisk_detail"});
    tw.platform.AddNotice({"optionIgnored", "optionIgnored_detail"});
    const std::pair<const char*, const char*> expected[] = {
        {"progressNotKept", "notKept_noLastingStorage"},
        {"storageAtRisk", "storageAtRisk_detail"},
        {"optionIgnored", "optionIgnored_detail"},
    };
    for (const auto& [headline, detail] : expected) {
        tw.Frames(60);
        ASSERT_TRUE(Notice().activeInHierarchy()) << headline;
        EXPECT_FLOAT_EQ(Alpha(), 1) << headline;
        EXPECT_EQ(Shown("progressNotKept"), Spanish(headline)) << "the headline label";
        EXPECT_EQ(Shown("Reason"), Spanish(detail));
        tw.Frames(360); // hold and fade out; the next one starts
    }
    EXPECT_EQ(FramesUntilHidden(1000), 0) << "after the last, the notice has gone";
}

// A notice switched off from outside is over: the next one still shows.
TEST_F(NoticeFixture, ANoticeHiddenFromOutsideLetsTheNextOneShow) {
    Start(NotKept::NoFolder);
    tw.Frames(30);
    Notice().SetActive(false);
    Notice().GetComponent<ProgressNotice>()->Show(
        engine::Notice{"storeSetAside", "setAside_stats"});
    tw.Frames(60);
    ASSERT_TRUE(Notice().activeInHierarchy());
    EXPECT_EQ(Shown("Reason"), Spanish("setAside_stats"));
}

// A damaged store is moved aside and the game starts afresh, as before; now the player is told
// which part of the progress starts again.
TEST_F(NoticeFixture, ADamagedStoreMovedAsideIsSaid) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("dominoes-notice-set-aside-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "{not json";
    tw.prefs = engine::PreferenceStore((dir / "prefs.json").string());
    tw.prefs.Load();
    ASSERT_TRUE(tw.prefs.movedAside());
    Start(NotKept::No);
    tw.Frames(60);
    ASSERT_TRUE(Notice().activeInHierarchy());
    EXPECT_EQ(Shown("progressNotKept"), Spanish("storeSetAside"));
    EXPECT_EQ(Shown("Reason"), Spanish("setAside_prefs"));
    std::filesystem::remove_all(dir);
}
