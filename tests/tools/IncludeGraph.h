#pragma once
// The include graph of a few source folders, by component: a header and the sources that
// implement its class count as one node (a source without a header of its own belongs to the
// class most of its definitions are of, so the round controller's sources spread over folders
// are one node). A circle is a set of nodes in more than one folder that include each other,
// directly or not.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace include_graph {

// Path inside the source root ("round/Game.h") to the file's text.
using Tree = std::map<std::string, std::string>;

// Every circle that crosses folders, each as its nodes ("board/MyPiece") in order, with the
// includes that close it ("board/MyPiece.cpp -> round/Game.h").
struct Circle {
    std::set<std::string> nodes;
    std::vector<std::string> includes;
};
std::vector<Circle> CirclesAcrossFolders(const Tree& tree);

// The layers folders stand in: a folder may include the folders of a lower rank only. A
// folder named in `onlyFor` may be included by the folders listed there alone, whatever their
// rank (the platform, which only the command line starts).
struct Layers {
    std::map<std::string, int> rank;
    std::map<std::string, std::set<std::string>> onlyFor;
};

// Every include that runs from a folder to one not below it ("board/Tile.cpp -> ui/Fade.h"),
// in the tree's order; includes inside one folder and of folders without a rank are not counted.
std::vector<std::string> IncludesUp(const Tree& tree, const Layers& layers);

// The .h and .cpp files below `root`/`folder` for each folder, keyed as in Tree.
Tree ReadTree(const std::string& root, const std::vector<std::string>& folders);
// The folders right below `root`, sorted.
std::vector<std::string> Folders(const std::string& root);

} // namespace include_graph
