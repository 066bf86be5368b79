/*
 * Finds include circles that cross folders, and includes that break a layer order, by searching
 * source texts with regular expressions. ReadTree loads the files into a Tree; Build folds them
 * into nodes and draws the edges, Parts splits that graph into strongly connected sets, and
 * CirclesAcrossFolders keeps those that span folders. IncludesUp needs no graph: it compares the
 * ranks of the two folders for one include at a time. Tree keys must be written as the includes
 * are, "folder/File.h", since an include becomes an edge only if its path is a key. Nothing is
 * preprocessed, so an include inside an #if counts whatever its condition.
 */
#include "tools/IncludeGraph.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace include_graph {

namespace {

// "round/Game.h" and "round/Game.cpp" both give "round/Game", which is what makes a header and its
// source one node.
std::string Stem(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

// Works on paths and nodes alike, as both begin with the folder. A name without a slash comes back
// whole.
std::string Folder(const std::string& node) {
    return node.substr(0, node.find('/'));
}

bool IsHeader(const std::string& path) {
    return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
}

// Headers by class name, for the classes only one header is named after.
std::map<std::string, std::string> UniqueHeaders(const Tree& tree) {
    std::map<std::string, std::string> byName;
    std::set<std::string> twice;
    for (const auto& [path, text] : tree) {
        if (!IsHeader(path)) {
            continue;
        }
        const std::string name = std::filesystem::path(path).stem().string();
        // The value is the header's node, so "Game" leads to "round/Game". A name seen again is
        // erased only after the loop: erased at once, a third header of that name would enter as
        // if it were unique.
        if (!byName.emplace(name, Stem(path)).second) {
            twice.insert(name);
        }
    }
    for (const std::string& name : twice) {
        byName.erase(name);
    }
    return byName;
}

std::string NodeOf(const Tree& tree, const std::map<std::string, std::string>& headers,
                   const std::string& path) {
    std::string stem = Stem(path);
    // A header, or a source with its header beside it, is named after itself; the definitions are
    // not looked at.
    if (IsHeader(path) || tree.count(stem + ".h") != 0) {
        return stem;
    }
    // Definitions start a line: "void Game::Update() {", "engine::Routine Game::CR_X(".
    static const std::regex definition(R"(^[A-Za-z][^;(]*?\b([A-Z]\w*)::~?\w+\()",
                                       std::regex::multiline);
    std::map<std::string, int> counts;
    const std::string& text = tree.at(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), definition);
         it != std::sregex_iterator(); ++it) {
        // Classes without a unique header are skipped, which also guarantees that headers.at()
        // below finds the winner.
        if (headers.count((*it)[1]) != 0) {
            ++counts[(*it)[1]];
        }
    }
    // On a tie the first in the map's order wins, so the result does not depend on where the
    // definitions stand in the file. With Game::Open and Game::CR_Fade in ui/GameUi.cpp, Game
    // counts 2 and the node is "round/Game"; with no definitions counted, the source keeps its own
    // stem.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? stem : headers.at(most->first);
}

// The outer key is the including node. Parts relies on each target being an outer key as well.
struct Graph {
    std::map<std::string, std::map<std::string, std::string>> edges; // to -> the include
};

Graph Build(const Tree& tree) {
    const auto headers = UniqueHeaders(tree);
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    Graph g;
    for (const auto& [path, text] : tree) {
        const std::string from = NodeOf(tree, headers, path);
        // Creates the entry even for a node that includes nothing; without it, edges.at() would
        // throw for such a node in Parts.
        g.edges[from];
        for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1];
            if (tree.count(target) == 0) {
                continue; // outside the folders looked at
            }
            const std::string to = NodeOf(tree, headers, target);
            if (to != from) {
                // emplace keeps the first include found between two nodes, so a circle names one
                // include per pair and direction, not all of them.
                g.edges[from].emplace(to, path + " -> " + target);
            }
        }
    }
    return g;
}

// Strongly connected parts (Tarjan).
std::vector<std::set<std::string>> Parts(const Graph& g) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> parts;
    int next = 0;
    // A std::function, so that the lambda can call itself. `v` refers to a key or target inside
    // `g`, not to an element of `stack`, and so stays valid while the stack grows and is popped.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, why] : g.edges.at(v)) {
            if (index.count(w) == 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w) != 0) {
                // A visited node no longer on the stack belongs to a finished part and must not
                // lower `low`, or separate parts would run together.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // `v` is the first visited node of its part, and the part is all that lies above it on the
        // stack. For board/Tile -> ui/Window -> round/Game -> board/Tile the indexes are 0, 1, 2;
        // the last edge brings `low` down to 0 for all three, and they are popped together at
        // board/Tile.
        if (low[v] == index[v]) {
            std::set<std::string> part;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                part.insert(w);
            } while (w != v);
            parts.push_back(part);
        }
    };
    // Starts again at each node not yet reached, as the graph may fall into pieces with no edges
    // between them.
    for (const auto& [v, out] : g.edges) {
        if (index.count(v) == 0) {
            visit(v);
        }
    }
    return parts;
}

} // namespace

std::vector<Circle> CirclesAcrossFolders(const Tree& tree) {
    const Graph g = Build(tree);
    std::vector<Circle> circles;
    for (const std::set<std::string>& part : Parts(g)) {
        std::set<std::string> folders;
        for (const std::string& node : part) {
            folders.insert(Folder(node));
        }
        // Also drops the parts of a single node, which is what a node in no circle forms.
        if (folders.size() < 2) {
            continue;
        }
        Circle c{part, {}};
        for (const std::string& from : part) {
            for (const auto& [to, why] : g.edges.at(from)) {
                // Lists the includes that both stay in the circle and change folder; those between
                // partners in one folder are left out.
                if (part.count(to) != 0 && Folder(to) != Folder(from)) {
                    c.includes.push_back(why);
                }
            }
        }
        circles.push_back(c);
    }
    return circles;
}

std::vector<std::string> IncludesUp(const Tree& tree, const Layers& layers) {
    // Group 1 is the whole path and group 2 its first folder. An include without a slash does not
    // match and is passed over.
    static const std::regex include(R"re(#include\s+"(([^"/]+)/[^"]+)")re");
    std::vector<std::string> up;
    for (const auto& [path, text] : tree) {
        const std::string from = Folder(path);
        const auto fromRank = layers.rank.find(from);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
             it != std::sregex_iterator(); ++it) {
            const std::string to = (*it)[2];
            const auto toRank = layers.rank.find(to);
            if (to == from || fromRank == layers.rank.end() || toRank == layers.rank.end()) {
                continue;
            }
            const auto only = layers.onlyFor.find(to);
            // Applies on top of the rank: a scene (8) stands above the platform (1) but is refused
            // because it is not listed, while a listed folder must still rank higher than what it
            // includes.
            const bool refused = only != layers.onlyFor.end() && only->second.count(from) == 0;
            if (refused || toRank->second >= fromRank->second) {
                up.push_back(path + " -> " + (*it)[1].str());
            }
        }
    }
    return up;
}

std::vector<std::string> Folders(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(root)) {
        if (e.is_directory()) {
            folders.push_back(e.path().filename().string());
        }
    }
    // directory_iterator gives no fixed order, so sorting keeps results and messages the same from
    // run to run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

Tree ReadTree(const std::string& root, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    Tree tree;
    for (const std::string& folder : folders) {
        // Reads the files directly in each folder and does not go into subfolders; a folder that
        // does not exist makes the iterator throw.
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root) / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            std::ifstream in(e.path());
            std::ostringstream text;
            text << in.rdbuf();
            // Joined with "/" by hand, so the key matches the text of an include on any platform.
            tree[folder + "/" + e.path().filename().string()] = text.str();
        }
    }
    return tree;
}

} // namespace include_graph
