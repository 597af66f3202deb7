// Folders under src/ depend on each other one way only: every #include must be
// allowed by layers.txt beside this file, so a new folder cannot reopen a cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceRoot() { return fs::path(BELLHOP_SOURCE_DIR) / "src"; }
const fs::path Here() { return fs::path(BELLHOP_SOURCE_DIR) / "tests" / "architecture"; }

// One parsed layers.txt. A folder with an empty target set is known but may include nothing beyond
// itself, whereas a folder with no key is reported by Check as soon as it includes another
// folder's header.
struct Matrix {
    std::map<std::string, std::set<std::string>> allowed;  // folder -> folders it may include
    std::vector<std::string> problems;                     // in the matrix file itself
};

// Parses one row per line: "floor: platform core" gives the key floor with the targets core and
// platform. Bad lines are collected rather than thrown, so the test can report them together. An
// unreadable file adds one problem and leaves allowed empty, since the read loop then gets no
// lines.
Matrix ReadMatrix(const fs::path& file) {
    Matrix matrix;
    std::ifstream in(file);
    if (!in) matrix.problems.push_back("cannot read " + file.string());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            matrix.problems.push_back("no ':' in line: " + line);
            continue;
        }
        // The name is taken as written up to the colon, so a space on either side of it becomes
        // part of the key and no longer matches a real folder name.
        const std::string folder = line.substr(0, colon);
        std::istringstream rest(line.substr(colon + 1));
        std::set<std::string> targets;
        for (std::string target; rest >> target;) targets.insert(target);
        // Assignment means a second row for the same folder replaces the first; their targets are
        // not merged.
        matrix.allowed[folder] = targets;
    }
    return matrix;
}

// With no slash, find returns npos and substr keeps the whole string, so a file lying directly in
// src/ counts as a folder with its own file name.
std::string FirstFolder(const std::string& relative) { return relative.substr(0, relative.find('/')); }

struct Edge {
    std::string file;     // relative to src/
    std::string include;  // as written
};

std::vector<Edge> ProjectIncludes() {
    // Matches quoted includes and skips angle-bracket ones. The backslash before the last quote
    // keeps the parenthesis and quote from ending the raw string literal early; to the regex it is
    // still a plain quote.
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Edge> edges;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string relative = fs::relative(path, SourceRoot()).generic_string();
        std::ifstream in(path);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, includeLine)) edges.push_back({relative, match[1].str()});
        }
    }
    // Directory iteration order is unspecified, so sorting keeps the failure list in the same
    // order from run to run.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return std::tie(a.file, a.include) < std::tie(b.file, b.include); });
    return edges;
}

// Empty when the include is allowed, else why not.
std::string Check(const Matrix& matrix, const Edge& edge) {
    const std::string from = FirstFolder(edge.file);
    const std::string to = FirstFolder(edge.include);
    if (!fs::exists(SourceRoot() / edge.include)) return "";  // system or generated header
    if (to == from) return "";
    auto row = matrix.allowed.find(from);
    if (row == matrix.allowed.end()) return "folder " + from + " is not in layers.txt";
    if (row->second.count(to)) return "";
    return from + " may not include " + to;
}

// A folder that may include, step by step, one that may include it again: empty when none.
std::vector<std::string> FindCycle(const Matrix& matrix) {
    std::map<std::string, int> state;  // 1: on the current path, 2: done
    std::vector<std::string> path;
    // Depth-first search. On success it returns without popping, so path keeps the way from the
    // starting folder to the repeated one: a -> b -> c -> b gives a, b, c, b, lead-in included. A
    // folder that lists itself also counts as a cycle.
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        auto row = matrix.allowed.find(folder);
        if (row != matrix.allowed.end()) {
            for (const std::string& next : row->second) {
                if (state[next] == 1) {
                    path.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        // A done folder is not searched again by a later visit, because a cycle reachable from it
        // would already have ended the search.
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, targets] : matrix.allowed) {
        if (state[folder] == 0 && visit(folder)) return path;
    }
    return {};
}

TEST(IncludeMatrix, EveryFolderIncludesOnlyWhatLayersTxtAllows) {
    const Matrix matrix = ReadMatrix(Here() / "layers.txt");
    for (const std::string& problem : matrix.problems) ADD_FAILURE() << "layers.txt: " << problem;
    // An empty matrix would make the cycle check pass without testing anything.
    ASSERT_FALSE(matrix.allowed.empty());
    const std::vector<std::string> cycle = FindCycle(matrix);
    std::string cycleText;
    for (const std::string& folder : cycle) cycleText += (cycleText.empty() ? "" : " -> ") + folder;
    EXPECT_TRUE(cycle.empty()) << "layers.txt lets folders include each other: " << cycleText;

    std::set<std::string> topFolders;
    for (const auto& entry : fs::directory_iterator(SourceRoot())) {
        if (entry.is_directory()) topFolders.insert(entry.path().filename().string());
    }
    for (const std::string& folder : topFolders) {
        EXPECT_TRUE(matrix.allowed.count(folder)) << "src/" << folder << " has no line in layers.txt";
    }

    const std::vector<Edge> edges = ProjectIncludes();
    // Guards against a scan that finds little or nothing, which would let the loop below pass
    // without checking the tree.
    ASSERT_GT(edges.size(), 100u) << "the source tree was not found at " << SourceRoot();
    for (const Edge& edge : edges) {
        const std::string why = Check(matrix, edge);
        if (why.empty()) continue;
        ADD_FAILURE() << "src/" << edge.file << " -> " << edge.include << ": " << why;
    }
}

// The checker itself: a downward include passes, an upward one is caught.
TEST(IncludeMatrix, CheckerTellsAllowedFromForbidden) {
    // Built by hand, so the outcome does not depend on layers.txt. The X.cpp names need not exist,
    // because Check uses just the first folder of the including file.
    Matrix matrix;
    matrix.allowed = {{"core", {"platform"}},
                      {"interfaces", {"platform", "core"}},
                      {"floor", {"platform", "core", "interfaces"}},
                      {"levelrun", {"core", "interfaces", "floor"}}};
    struct Case {
        Edge edge;
        bool allowed;
    };
    // Paths that exist in the tree, so the checker treats them as project headers.
    const std::vector<Case> cases{
        {{"floor/stations/X.cpp", "core/Manager.h"}, true},
        {{"floor/stations/X.cpp", "floor/characters/CharacterManager.h"}, true},
        {{"core/X.cpp", "floor/stations/BaseNode.h"}, false},
        {{"floor/stations/X.cpp", "levelrun/LevelManager.h"}, false},
        {{"levelrun/X.cpp", "floor/stations/BaseNode.h"}, true},
        {{"unknown/X.cpp", "core/Manager.h"}, false},
        {{"floor/stations/X.cpp", "interfaces/LevelRun.h"}, true},
        {{"interfaces/LevelRun.h", "core/Manager.h"}, true},
        {{"interfaces/LevelRun.h", "interfaces/Screens.h"}, true},
        {{"interfaces/LevelRun.h", "floor/stations/BaseNode.h"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(matrix, c.edge).empty(), c.allowed) << c.edge.file << " -> " << c.edge.include;
    }
    EXPECT_TRUE(FindCycle(matrix).empty());
    // levelrun already lists floor, so this closes the loop floor -> levelrun -> floor.
    matrix.allowed["floor"].insert("levelrun");
    EXPECT_FALSE(FindCycle(matrix).empty()) << "floor and levelrun may include each other";
}

}  // namespace
