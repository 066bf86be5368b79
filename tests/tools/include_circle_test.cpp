// The folders of src/ include downward only: no circle between files of different folders,
// and few includes that run back up a layer. A lower folder that needs a higher one offers a
// callback, an interface or a plain value that the higher one fills.
#include "tools/IncludeGraph.h"
#include <gtest/gtest.h>

using include_graph::CirclesAcrossFolders;
using include_graph::IncludesUp;
using include_graph::Layers;
using include_graph::Tree;

namespace {

// The game's layers, lowest first; folders of one rank stand side by side and include none of
// each other. The platform stands beside the engine: it uses the engine, and only the command
// line (and the program's main, outside every folder) starts it.
const Layers& GameLayers() {
    // Only the comparison of two ranks matters, not the distance between them. The second map lets
    // cli alone include the platform, although round and all that follow rank above it too.
    static const Layers layers{{{"engine", 0},
                                {"platform", 1},
                                {"round", 2},
                                {"layout", 3},
                                {"texts", 3},
                                {"audio", 3},
                                {"debug", 3},
                                {"board", 4},
                                {"ui", 5},
                                {"app", 6},
                                {"table", 7},
                                {"scenes", 8},
                                {"cli", 9}},
                               {{"platform", {"cli"}}}};
    return layers;
}

// An include up a layer may stay where turning it round would cost more than it gives; four
// at most, so that each is a choice kept on purpose, not a habit.
constexpr size_t kMostIncludesUp = 4;

std::string Show(const std::vector<include_graph::Circle>& circles) {
    std::string out;
    for (const auto& c : circles) {
        out += "circle:";
        for (const std::string& node : c.nodes) {
            out += " " + node;
        }
        for (const std::string& why : c.includes) {
            out += "\n  " + why;
        }
        out += "\n";
    }
    return out;
}

} // namespace

TEST(IncludeCircles, AreFoundThroughSourcesAndAcrossFoldersOnly) {
    struct Case {
        const char* name;
        Tree tree;
        std::set<std::string> circle; // empty: none
    };
    // Files with empty text still have to be in the tree, because an include of a path that is no
    // key makes no edge. In the third case ui/GameUi.cpp has no header of its own and defines two
    // methods of Game, so it counts as round/Game; its include of ui/Window.h and the one back
    // from ui/Window.cpp close the circle. In the callback case the edges run from Game to Tile to
    // Types, with no way back.
    const Case cases[] = {
        {"a tile's source includes the controller that includes the tile",
         {{"round/Game.h", ""},
          {"round/Game.cpp", "#include \"round/Game.h\"\n#include \"board/Tile.h\"\n"},
          {"board/Tile.h", ""},
          {"board/Tile.cpp", "#include \"board/Tile.h\"\n#include \"round/Game.h\"\n"}},
         {"board/Tile", "round/Game"}},
        {"through a third folder",
         {{"round/Game.h", "#include \"board/Tile.h\"\n"},
          {"board/Tile.h", ""},
          {"board/Tile.cpp", "#include \"ui/Window.h\"\n"},
          {"ui/Window.h", ""},
          {"ui/Window.cpp", "#include \"round/Game.h\"\n"}},
         {"board/Tile", "round/Game", "ui/Window"}},
        {"the controller's methods defined in another folder's source",
         {{"round/Game.h", ""},
          {"ui/GameUi.cpp", "#include \"round/Game.h\"\n#include \"ui/Window.h\"\n"
                            "void Game::Open() {\n}\nengine::Routine Game::CR_Fade(bool) {\n}\n"},
          {"ui/Window.h", ""},
          {"ui/Window.cpp", "#include \"ui/Window.h\"\n#include \"round/Game.h\"\n"}},
         {"round/Game", "ui/Window"}},
        {"callbacks: the tile knows nothing of the controller",
         {{"round/Game.h", ""},
          {"round/Game.cpp", "#include \"round/Game.h\"\n#include \"board/Tile.h\"\n"},
          {"board/Tile.h", "#include \"round/Types.h\"\n"},
          {"round/Types.h", ""},
          {"board/Tile.cpp", "#include \"board/Tile.h\"\n"}},
         {}},
        {"partners inside one folder",
         {{"board/Drag.h", ""},
          {"board/Drag.cpp", "#include \"board/Copy.h\"\n"},
          {"board/Copy.h", ""},
          {"board/Copy.cpp", "#include \"board/Drag.h\"\n"}},
         {}},
    };
    for (const Case& c : cases) {
        const auto circles = CirclesAcrossFolders(c.tree);
        if (c.circle.empty()) {
            // Partners that include each other inside one folder do form a connected part, but one
            // with a single folder, so nothing may be reported for them.
            EXPECT_TRUE(circles.empty()) << c.name << "\n" << Show(circles);
        } else {
            // An ASSERT, because the lines below read circles[0]; a wrong count ends the test
            // here, and the cases after it do not run.
            ASSERT_EQ(circles.size(), 1u) << c.name << "\n" << Show(circles);
            // Compares the whole set, so a node too many fails just as one too few does.
            EXPECT_EQ(circles[0].nodes, c.circle) << c.name;
            EXPECT_FALSE(circles[0].includes.empty()) << c.name << ": the includes are named";
        }
    }
}

TEST(IncludesUp, AreThoseToAFolderNotBelow) {
    struct Case {
        const char* name;
        const char* path;
        const char* text;
        bool up;
    };
    // Each verdict follows from the ranks in GameLayers: board (4) to round (2) runs down, board
    // to ui (5) runs up, and audio to texts (both 3) counts as up because equal ranks may not
    // include each other. From scenes (8) and round (2) the platform (1) lies below, so there it
    // is the list of allowed folders that refuses it.
    const Case cases[] = {
        {"down a layer", "board/Tile.cpp", "#include \"round/Types.h\"\n", false},
        {"inside the folder", "board/Tile.cpp", "#include \"board/Tile.h\"\n", false},
        {"up a layer", "board/Tile.cpp", "#include \"ui/Fade.h\"\n", true},
        {"side by side", "audio/Sound.cpp", "#include \"texts/Texts.h\"\n", true},
        {"the platform from the command line", "cli/Run.cpp", "#include \"platform/Sdl.h\"\n",
         false},
        {"the platform from a scene", "scenes/Game.cpp", "#include \"platform/Sdl.h\"\n", true},
        {"the platform from below its rank", "round/Deal.cpp", "#include \"platform/Sdl.h\"\n",
         true},
        {"the engine from the platform", "platform/Sdl.cpp", "#include \"engine/Node.h\"\n", false},
        {"the platform from the engine", "engine/World.cpp", "#include \"platform/Sdl.h\"\n", true},
        {"a system header", "board/Tile.cpp", "#include <vector>\n", false},
    };
    for (const Case& c : cases) {
        // A tree of one file is enough: IncludesUp judges by the folder names in the include and
        // never looks the target up.
        const auto up = IncludesUp({{c.path, c.text}}, GameLayers());
        EXPECT_EQ(up.size(), c.up ? 1u : 0u) << c.name;
    }
    // The cases above only count, so the wording of an entry is pinned down here; GameFolders
    // prints these entries when its limit is passed.
    EXPECT_EQ(IncludesUp({{"board/Tile.cpp", "#include \"ui/Fade.h\"\n"}}, GameLayers()),
              std::vector<std::string>{"board/Tile.cpp -> ui/Fade.h"})
        << "an include up is named by its file and what it includes";
}

TEST(GameFolders, EachStandsInTheLayerOrder) {
    const auto folders = include_graph::Folders(DOMINOES_SOURCE_DIR);
    // Guards against a check that passes because it saw nothing: with a wrong path and no folders
    // in it, the loop below would not run at all.
    ASSERT_GT(folders.size(), 10u) << "the source tree was not found";
    for (const std::string& folder : folders) {
        // IncludesUp skips a folder without a rank, so a new folder left out of GameLayers would
        // escape the layer check unnoticed; this is the test that catches it.
        EXPECT_EQ(GameLayers().rank.count(folder), 1u)
            << "src/" << folder << " has no place in the layer order";
    }
}

TEST(GameFolders, NoCircleAcrossThem) {
    const Tree tree =
        include_graph::ReadTree(DOMINOES_SOURCE_DIR, include_graph::Folders(DOMINOES_SOURCE_DIR));
    // An empty tree has no circles, so without a least number of files the check below could
    // succeed without having read the sources.
    ASSERT_GT(tree.size(), 200u) << "the source tree was not found";
    const auto circles = CirclesAcrossFolders(tree);
    // Unlike includes up a layer, circles have no allowance: a single one fails, and the message
    // shows its nodes and the includes to cut.
    EXPECT_TRUE(circles.empty()) << Show(circles);
}

TEST(GameFolders, FewIncludesRunBackUp) {
    const Tree tree =
        include_graph::ReadTree(DOMINOES_SOURCE_DIR, include_graph::Folders(DOMINOES_SOURCE_DIR));
    const auto up = IncludesUp(tree, GameLayers());
    // Gathers all the includes up, not just those beyond the limit, since the check cannot tell
    // which of them is the new one.
    std::string named;
    for (const std::string& include : up) {
        named += "\n  " + include;
    }
    // Counts single include lines, so two files that include the same higher header use up two of
    // the four places.
    EXPECT_LE(up.size(), kMostIncludesUp) << "includes up a layer:" << named;
}
