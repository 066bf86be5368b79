// A second copy of the game (a browser's second tab) plays without saving; once the copy that
// kept the progress has gone, the next match started here takes the progress over: the stores
// are read again as that copy left them, and saved from then on.
#include "app/ProgressNotice.h"
#include "menu/MenuFixture.h"
#include "round/MatchFile.h"
#include "support/SavedMatches.h"
#include "texts/GameTextsContainer.h"
#include "ui/QuestionWindow.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

using menu_support::MenuFixture;
using NotKept = engine::StoreFile::NotKept;

namespace {

namespace fs = std::filesystem;

struct Takeover : MenuFixture {
    // Named by the test too: under Node every process has the same id.
    fs::path dir = fs::temp_directory_path() /
                   ("dominoes-takeover-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::PreferenceStore records;
    engine::StoreFile match{"", "saved match", "nothing to continue", 1 << 20};

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WritePrefs(3); // what the writing tab saved so far
        // The folder as this run opened it: another copy writes it.
        tw.prefs = engine::PreferenceStore(Path("prefs.json"));
        records = engine::PreferenceStore(Path("stats.json"));
        match =
            engine::StoreFile(Path("match.json"), "saved match", "nothing to continue", 1 << 20);
        for (engine::PreferenceStore* store : {&tw.prefs, &records}) {
            store->KeepInMemory(NotKept::FolderInUse);
            store->Load();
        }
        match.KeepInMemory(NotKept::FolderInUse);
        tw.world = std::make_unique<engine::World>(
            engine::WorldServices{&tw.text, &tw.audio, &tw.platform, &tw.prefs, &tw.bytes,
                                  &tw.random, &records, &match},
            true);
        tw->SetScreenPixels(1080, 1920);
        MenuFixture::SetUp();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    void WritePrefs(int diamonds) const {
        std::ofstream(dir / "prefs.json") << nlohmann::json{
            {GameManager::PP_gameLaunched________, 1},
            {GameManager::PP_diamonds____________,
             diamonds}}.dump();
    }
    int DiamondsOnFile() const {
        std::ifstream in(dir / "prefs.json");
        return nlohmann::json::parse(in).value(GameManager::PP_diamonds____________, -1);
    }
    bool Logged(const std::string& what) const {
        for (const std::string& line : tw.platform.logLines) {
            if (line.find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST_F(Takeover, WhileTheOtherCopyWritesNothingHereIsSaved) {
    EXPECT_EQ(gm().diamonds_, 3) << "what the other copy saved is shown";
    gm().AddDiamonds(5);
    EXPECT_EQ(DiamondsOnFile(), 3) << "and never undone from here";
    Tap("PlayPictures");
    EXPECT_EQ(gm().nextScene_, "Game") << "with nothing to take over, the match just starts";
    EXPECT_EQ(tw.prefs.notKept(), NotKept::FolderInUse);
    EXPECT_FALSE(fs::exists(dir / "match.json"));
}

TEST_F(Takeover, TheNextMatchStartedAfterTheOtherCopyWentTakesItsProgressOver) {
    gm().AddDiamonds(5); // this run's own, never kept: the other copy's progress wins
    // The other copy goes on and closes; what it left is in the folder when asked.
    tw.platform.takeOver = [this] {
        WritePrefs(9);
        std::ofstream(dir / "match.json") << MatchToText(testing_support::MidwayMatch());
    };
    Tap("PlayPictures");
    EXPECT_EQ(gm().diamonds_, 9);
    ASSERT_TRUE(gm().savedMatch_.has_value());
    EXPECT_EQ(gm().savedMatch_->round.round, 4);
    EXPECT_TRUE(gm().nextScene_.empty()) << "the match the other copy left is not given up";
    tw.Frames(1); // the menu is built again, with the match to continue
    EXPECT_TRUE(Find("ContinueButton").activeInHierarchy());
    EXPECT_EQ(menu().continueDetail->text, "Round 4   You: 23   Rival: 17");
    EXPECT_EQ(tw.prefs.notKept(), NotKept::No);
    EXPECT_EQ(records.notKept(), NotKept::No);
    EXPECT_EQ(match.notKept(), NotKept::No);
    gm().AddDiamonds(1);
    EXPECT_EQ(DiamondsOnFile(), 10) << "saved from now on";
    // The notice that this run was not saving comes up over the menu, headline and reason.
    bool noticeShown = false;
    for (int frame = 0; frame < 480; ++frame) {
        tw->Frame();
        const engine::Node& notice =
            GameManager::Instance->node().GetComponentInChildren<ProgressNotice>()->node();
        const auto shown = [&](const char* child, const std::string& code) {
            const engine::Node* label = notice.FindChild(child);
            return label != nullptr && label->GetComponent<engine::Label>()->text ==
                                           GameTextsContainer::Instance->texts_.GetText(
                                               GameManager::Instance->language_, code);
        };
        noticeShown = noticeShown || (notice.activeInHierarchy() &&
                                      notice.GetComponent<engine::FadeGroup>()->alpha >= 1 &&
                                      shown("progressNotKept", "storageTakenOver") &&
                                      shown("Reason", "storageTakenOver_detail"));
    }
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(Logged("notice shown: storageTakenOver")) << "and the log says so";
    EXPECT_FALSE(gm().TakeOverStorage()) << "taken once";
    Tap("ContinueButton");
    EXPECT_EQ(gm().nextScene_, "Game");
    EXPECT_TRUE(gm().continueMatch_);
}

// With no match to continue on either side, the press starts the match at once, now saved.
TEST_F(Takeover, AMatchStartedAtTheTakeOverIsSaved) {
    tw.platform.takeOver = [this] {
        WritePrefs(4);
    };
    Tap("PlayPictures");
    EXPECT_EQ(gm().diamonds_, 4);
    EXPECT_EQ(gm().nextScene_, "Game");
    EXPECT_EQ(tw.prefs.notKept(), NotKept::No);
}
