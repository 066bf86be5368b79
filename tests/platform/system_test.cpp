// Operating-system services: which links may open, the device language, the log.
#include "platform/SdlPlatform.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(Links, OnlyWebAndMailAddressesOpen) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=org.dominoes.game", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"-https://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsOpenableLink(c.url), c.allowed) << c.url;
    }
}

// Launching is switched on here, so both links must be ones that are refused, or the test would
// open something on the machine running it. Each refusal adds one line to the log.
TEST(Links, RefusalIsLoggedAndNotLaunched) {
    platform::SdlPlatform system(/*launchLinks=*/true, /*echoToStderr=*/false);
    EXPECT_FALSE(system.OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(system.OpenLink("javascript:alert(1)"));
    ASSERT_EQ(system.RecentLines().size(), 2u);
    EXPECT_NE(system.RecentLines()[0].find("refused"), std::string::npos);
    EXPECT_NE(system.RecentLines()[1].find("javascript:alert(1)"), std::string::npos);
}

// The result tells whether the link passed the check, not whether anything was opened. The
// accepted link leaves a log line just as the refused one does, hence two lines.
TEST(Links, HeadlessChecksButDoesNotLaunch) {
    platform::SdlPlatform system(/*launchLinks=*/false, /*echoToStderr=*/false);
    EXPECT_TRUE(system.OpenLink("https://example.org"));
    EXPECT_FALSE(system.OpenLink("file:///etc/passwd"));
    EXPECT_EQ(system.RecentLines().size(), 2u);
}

// The exact limit is left open: after 100 lines the newest must be last and at least one older
// line must be gone.
TEST(PlatformLog, KeepsTheRecentLinesOnly) {
    platform::SdlPlatform system(false, false);
    for (int i = 0; i < 100; ++i) {
        system.Log("line " + std::to_string(i));
    }
    EXPECT_EQ(system.RecentLines().back(), "line 99");
    EXPECT_LT(system.RecentLines().size(), 100u);
}

TEST(PlatformScreen, KeepAwakeIsRemembered) {
    platform::SdlPlatform system(false, false);
    system.KeepScreenAwake(true);
    EXPECT_TRUE(system.ScreenAwake());
    system.KeepScreenAwake(false);
    EXPECT_FALSE(system.ScreenAwake());
}

// Only the language part counts, with region, encoding and modifier ignored: "pt_BR.UTF-8" is read
// as "pt". The whole part must match, since "esperanto" begins with "es" and still gives English,
// the answer for whatever is not in the list.
TEST(Locale, CodesAndTagsMapToEnglishNames) {
    struct Case {
        const char* tag;
        const char* name;
    } cases[] = {
        {"es", "Spanish"},        {"fr", "French"},
        {"pt", "Portuguese"},     {"it", "Italian"},
        {"de", "German"},         {"ru", "Russian"},
        {"id", "Indonesian"},     {"in", "Indonesian"},
        {"en", "English"},        {"ja", "English"},
        {"", "English"},          {"C", "English"},
        {"POSIX", "English"},     {"pt_BR.UTF-8", "Portuguese"},
        {"ru-RU", "Russian"},     {"ES_es", "Spanish"},
        {"de_DE@euro", "German"}, {"fr.UTF-8", "French"},
        {"esperanto", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LanguageFromLocaleTag(c.tag), c.name) << c.tag;
    }
}

// Sets environment variables for one test and puts the old values back.
class EnvOverride {
public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from `getenv` may not outlive a `setenv`, and an unset variable is kept apart from
    // an empty one.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Undoing runs backwards so that a name set twice ends at its first value. With LANG set to
    // "ru_RU.UTF-8" and then "C", the later entry puts back the Russian tag and the earlier one
    // the value from before the test; going forwards would leave the Russian tag behind.
    ~EnvOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Locale, DeviceLanguageComesFromTheEnvironment) {
    EnvOverride env;
    // These three are cleared so that the settings of the machine running the test cannot decide
    // the answer in place of LANG.
    env.Set("LANGUAGE", nullptr);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(platform::DeviceLanguage(), "Russian");
    // The second answer must differ within the same process, so the language has to be read afresh
    // at each call.
    env.Set("LANG", "C");
    EXPECT_EQ(platform::DeviceLanguage(), "English");
}

// The base-directory convention: only an absolute XDG_DATA_HOME counts; an empty or relative one
// is passed over for HOME, and the log says so.
TEST(DataFolderPlace, OnlyAnAbsoluteXdgDataHomeCounts) {
    // An empty `dir` means no folder could be chosen, which happens when neither variable gives an
    // absolute path. A slash at the end of either path must not be doubled in the result.
    struct Case {
        const char* xdg; // null: unset
        const char* home;
        const char* dir;
        const char* note; // in the log line; null: none
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/dominoes/dominoes", nullptr},
        {"/x/data/", "/home/p", "/x/data/dominoes/dominoes", nullptr},
        {nullptr, "/home/p", "/home/p/.local/share/dominoes/dominoes", nullptr},
        {"", "/home/p", "/home/p/.local/share/dominoes/dominoes", "XDG_DATA_HOME is empty"},
        {"rel/data", "/home/p", "/home/p/.local/share/dominoes/dominoes",
         "XDG_DATA_HOME is not an absolute path ('rel/data')"},
        {"./data", "/home/p/", "/home/p/.local/share/dominoes/dominoes", "('./data')"},
        {"", nullptr, "", nullptr},
        {"rel", "", "", nullptr},
        {nullptr, "home/p", "", nullptr},
        {"/", nullptr, "/dominoes/dominoes", nullptr},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each row's variables are put back before the next row sets
        // its own.
        EnvOverride env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        std::string note;
        EXPECT_EQ(platform::DefaultDataDir(&note), c.dir) << (c.xdg ? c.xdg : "(unset)");
        // A bad XDG_DATA_HOME gives no note when HOME is of no use either: the row with "rel" and
        // an empty HOME expects both the folder and the note to be empty.
        if (c.note == nullptr) {
            EXPECT_EQ(note, "") << (c.xdg ? c.xdg : "(unset)");
        } else {
            EXPECT_NE(note.find(c.note), std::string::npos) << note;
            EXPECT_NE(note.find(std::string("used")), std::string::npos) << note;
        }
    }
}

} // namespace
