// The text table in the running game: the container that reads it, the labels that show a
// code, and a game that keeps running when the table cannot be read.
#include "app/ManagerTestSupport.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"
#include "texts/GameTextsContainer.h"
#include "texts/SetText.h"
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Within a row no two cells are alike, so a label showing the wrong language cannot pass by
// chance. The fixture's device is Spanish, so "hello" is expected as "Hola", and "bye" turns from
// "Adiós" into "Tschüss" once the language is DE.
constexpr const char* kTable = "Code,EN,ES,FR,PT,RU,DE,IT\n"
                               "hello,Hello,Hola,Bonjour,Olá,Привет,Hallo,Ciao\n"
                               "bye,Bye,Adiós,Salut,Tchau,Пока,Tschüss,Ciao ciao\n";

// SetUp prepares the table and the platform facts but wakes no manager. A test can therefore still
// replace the table or add labels first, and calls WakeManager when it wants the table read.
struct LabelFixture : ::testing::Test {
    testing_support::TestWorld tw;
    manager_support::ScratchDir assets;
    void SetUp() override {
        // The instance is a static that outlives a test, so one left over from an earlier world
        // would make the new container the second one, which stays empty.
        ASSERT_EQ(GameTextsContainer::Instance, nullptr);
        tw.platform.facts.assetsDir = assets.path.string();
        tw.platform.facts.deviceLanguage = "Spanish";
        assets.Write("Texts.csv", kTable);
    }
    // A scene label with its code, woken at once.
    engine::Label& AddLabel(const std::string& code) {
        // The label and its SetText are built between BeginBuild and EndBuild, so textCode is
        // already set when the component wakes at EndBuild.
        tw->lifecycle().BeginBuild();
        engine::Node& n = tw->sceneRoot().AddChild("label-" + code);
        auto& label = n.AddComponent<engine::Label>();
        // A text that no case expects: if it is still there afterwards, SetText never wrote to the
        // label.
        label.text = "placeholder";
        n.AddComponent<SetText>().textCode = code;
        tw->lifecycle().EndBuild();
        return label;
    }
    void WakeManager() { manager_support::WakeManager(*tw, 1); }
    // Looks for the part anywhere in a line, so callers can name just the file or the line number
    // and leave the rest of the wording free.
    bool Logged(const std::string& part) const {
        for (const auto& line : tw.platform.logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST_F(LabelFixture, ALabelShowsItsCodesTextOrAFallback) {
    WakeManager();
    struct Case {
        const char* code;
        const char* shown;
    };
    // With Spanish active, a known code gives its ES cell, an empty code gives "Missing", and an
    // unknown code is shown in front of " Key Not Found". No frame runs before the check, so the
    // text must be there from waking alone.
    for (const Case c :
         {Case{"hello", "Hola"}, Case{"", "Missing"}, Case{"nope", "nope Key Not Found"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AddLabel(c.code).text, c.shown) << "at wake";
    }
}

TEST_F(LabelFixture, ALabelWithoutACodeKeepsSayingMissingInAnyLanguage) {
    WakeManager(); // the device is Spanish, the labels start out in English
    engine::Label& label = AddLabel("");
    // The frames give the per-frame update, including any language change, the chance to overwrite
    // the fallback.
    tw.Frames(3);
    EXPECT_EQ(label.text, "Missing");
}

TEST_F(LabelFixture, ALabelWakingBeforeTheManagerGetsItsTextOnTheFirstFrameBothExist) {
    engine::Label& label = AddLabel("hello");
    // Without a manager the label is blanked, so the player sees neither the placeholder nor a
    // fallback while waiting.
    EXPECT_EQ(label.text, "");
    tw.Frames(3);
    EXPECT_EQ(label.text, "");
    // textChanged must stay false while there is no table to read; the label still counts as
    // unfilled and is filled in the first frame after the manager wakes.
    EXPECT_FALSE(label.node().GetComponent<SetText>()->textChanged);
    WakeManager();
    tw->Frame();
    EXPECT_EQ(label.text, "Hola");
    EXPECT_EQ(label.node().GetComponent<SetText>()->GetRawText(), "Hola");
}

TEST_F(LabelFixture, ALabelFollowsAChangeOfTheActiveLanguage) {
    WakeManager();
    engine::Label& label = AddLabel("bye");
    // The field is written directly and nobody is told, so the label has to notice the new
    // language by itself during the next frame.
    GameManager::Instance->language_ = Texts::LanguageCode::DE;
    tw->Frame();
    EXPECT_EQ(label.text, "Tschüss");
}

TEST_F(LabelFixture, AWrittenOutLineBreakBecomesARealOne) {
    // No manager is woken here: ApplyText gets its text straight from the cases, so neither table
    // nor language plays a part.
    engine::Label& label = AddLabel("");
    auto* setText = label.node().GetComponent<SetText>();
    struct Case {
        const char* given;
        const char* shown;
    };
    // In these literals "\\r\\n" is four characters, backslash r backslash n. That whole sequence
    // becomes a real CR LF, also when repeated; a lone "\\r" or "\\n", or the two in reverse
    // order, stays as written, and a real line break passes through unchanged.
    for (const Case c :
         {Case{"a\\r\\nb", "a\r\nb"}, Case{"\\r\\n\\r\\n", "\r\n\r\n"}, Case{"\\n\\r", "\\n\\r"},
          Case{"a\\rb\\n", "a\\rb\\n"}, Case{"one\r\ntwo", "one\r\ntwo"}}) {
        SCOPED_TRACE(c.given);
        setText->ApplyText(c.given);
        EXPECT_EQ(label.text, c.shown);
    }
}

TEST_F(LabelFixture, ASecondContainerStaysEmptyAndTheFirstKeepsTheTable) {
    WakeManager();
    GameTextsContainer* first = GameTextsContainer::Instance;
    // Added while the first container is alive: it must neither take over Instance nor load a
    // table of its own.
    auto& second = tw->sceneRoot().AddChild("other").AddComponent<GameTextsContainer>();
    EXPECT_EQ(GameTextsContainer::Instance, first);
    EXPECT_FALSE(second.texts_.HasLanguage(Texts::LanguageCode::EN));
    EXPECT_EQ(first->texts_.GetText(Texts::LanguageCode::FR, "hello"), "Bonjour");
}

namespace {

// `name` becomes the end of the test's name, so it may hold only letters, digits and underscores;
// `logged` is a part of the expected log line.
struct BrokenTableCase {
    const char* name;
    const char* table; // nullptr: no file at all
    const char* logged;
};

class BrokenTable : public LabelFixture, public ::testing::WithParamInterface<BrokenTableCase> {};

} // namespace

TEST_P(BrokenTable, IsLoggedWithItsLineAndTheGameRunsOnWithFallbacks) {
    // SetUp has already written a good table. It has to go before the manager wakes, or the case
    // without a file would read it.
    std::filesystem::remove(assets.path / "Texts.csv");
    if (GetParam().table != nullptr) {
        assets.Write("Texts.csv", GetParam().table);
    }
    WakeManager();
    ASSERT_NE(GameTextsContainer::Instance, nullptr);
    EXPECT_TRUE(Logged(GetParam().logged))
        << "log: " << ::testing::PrintToString(tw.platform.logLines);
    // Several of the tables hold a sound "hello" row before the bad line, yet the fallback is
    // expected: one bad line discards the whole table, not just its row.
    engine::Label& label = AddLabel("hello");
    tw.Frames(5);
    EXPECT_EQ(label.text, "hello Key Not Found");
    EXPECT_EQ(GameManager::Instance->language_, Texts::LanguageCode::ES)
        << "the saved state loads all the same";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTable,
    ::testing::Values(BrokenTableCase{"Missing", nullptr, "Texts.csv"},
                      BrokenTableCase{"RepeatedCode", "Code,EN,ES\nhello,a,b\nbye,c,d\nhello,e,f\n",
                                      "line 4"},
                      BrokenTableCase{"NumericCell", "Code,EN,ES\nhello,a,b\nbye,12,d\n", "line 3"},
                      BrokenTableCase{"MissingCell", "Code,EN,ES\nhello,a,b\nbye,c\n", "line 3"},
                      BrokenTableCase{"UnknownColumn", "Code,EN,XX\nhello,a,b\n", "line 1"},
                      BrokenTableCase{"NoDataLine", "Code,EN,ES\n", "Texts.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelFixture, ATableThatIsNoFileIsLeftUnopenedAndTheGameRunsOnWithFallbacks) {
    const std::filesystem::path table = assets.path / "Texts.csv";
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* logged;
    };
    const Case cases[] = {
#if !defined(__EMSCRIPTEN__) // its file systems make no FIFOs
        // Opening a FIFO for reading would wait for a writer for ever.
        {"fifo", [&] { ASSERT_EQ(::mkfifo(table.c_str(), 0644), 0); }, "is not a regular file"},
#endif
        {"directory", [&] { std::filesystem::create_directories(table / "inside"); },
         "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all rather than remove, because the directory case leaves a folder with something
        // in it.
        std::filesystem::remove_all(table);
        c.plant();
        // A world of its own for each case keeps the log lines apart, so a message from the
        // previous case cannot satisfy this one.
        testing_support::TestWorld world;
        world.platform.facts.assetsDir = assets.path.string();
        manager_support::WakeManager(*world, 1);
        ASSERT_NE(GameTextsContainer::Instance, nullptr);
        EXPECT_TRUE(GameTextsContainer::Instance->texts_.AllTexts().empty());
        const std::string expected = "texts: " + table.string() + " " + c.logged;
        EXPECT_THAT(world.platform.logLines, ::testing::Contains(::testing::StartsWith(expected)));
    }
}

TEST_F(LabelFixture, BadBytesInATextShowAsReplacementCharactersAndAreLogged) {
    // The byte 0xFF never occurs in UTF-8. The escape ends before "l" because that is no hex
    // digit; a letter from a to f there would be read as part of it.
    assets.Write("Texts.csv", "Code,EN,ES,FR,PT,RU,DE,IT\nhello,Hello,Ho\xFFla,B,O,P,H,C\n");
    WakeManager();
    engine::Label& label = AddLabel("hello");
    tw.Frames(1);
    // EF BF BD is U+FFFD in UTF-8: one bad byte becomes one replacement character, and the letters
    // around it stay.
    EXPECT_EQ(label.text, "Ho\xEF\xBF\xBDla");
    EXPECT_TRUE(Logged("Texts.csv line 2: cell \"ES\" holds bytes that are not UTF-8"));
}
