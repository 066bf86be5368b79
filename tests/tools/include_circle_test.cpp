// The round, board and ui folders include each other without a circle: the controller
// reaches down to tiles and windows, and they raise what the player did through callbacks.
#include "tools/IncludeGraph.h"
#include <gtest/gtest.h>

using include_graph::CirclesAcrossFolders;
using include_graph::Tree;

namespace {

// Builds the text for a failing check: the nodes of a circle on one line, in the set's sorted
// order, then each include that closes it on an indented line of its own. No circles give an empty
// string.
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

// The trees are held in memory, so each case spells out the few includes that matter. In the first
// case both headers are empty and only the sources include across folders: the circle appears once
// Game.cpp counts as round/Game and Tile.cpp as board/Tile.
TEST(IncludeCircles, AreFoundThroughSourcesAndAcrossFoldersOnly) {
    struct Case {
        const char* name;
        Tree tree;
        std::set<std::string> circle; // empty: none
    };
    // In the third case ui/GameUi.cpp has no header of its own and defines methods of Game, so its
    // include of ui/Window.h counts as one from round/Game. In the last, Drag and Copy do include
    // each other, but both lie in board, so nothing is reported.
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
            EXPECT_TRUE(circles.empty()) << c.name << "\n" << Show(circles);
        } else {
            // Stops here on any other count, because the next lines index circles[0].
            ASSERT_EQ(circles.size(), 1u) << c.name << "\n" << Show(circles);
            EXPECT_EQ(circles[0].nodes, c.circle) << c.name;
            EXPECT_FALSE(circles[0].includes.empty()) << c.name << ": the includes are named";
        }
    }
}

TEST(IncludeCircles, NoneBetweenTheRoundTheBoardAndTheWindows) {
    const Tree tree = include_graph::ReadTree(DOMINOES_SOURCE_DIR, {"round", "board", "ui"});
    // An empty tree has no circles, so with a wrong source path the check below would pass without
    // having looked at anything.
    ASSERT_GT(tree.size(), 20u) << "the source tree was not found";
    const auto circles = CirclesAcrossFolders(tree);
    EXPECT_TRUE(circles.empty()) << Show(circles);
}
