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

// The .h and .cpp files below `root`/`folder` for each folder, keyed as in Tree.
Tree ReadTree(const std::string& root, const std::vector<std::string>& folders);

} // namespace include_graph
