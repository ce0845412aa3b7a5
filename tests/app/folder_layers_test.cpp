// The source folders form a ladder: a folder includes only itself, the folders below it and,
// on its own rung, folders that never include it back, so the folders' includes form no circle
// and a registration that ties folders together sits in the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pq::test {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kRung = {
    {"platform", 0}, {"core", 1}, {"services", 2}, {"accessories", 3}, {"heroes", 4},
    {"draw", 4},     {"home", 4}, {"rewards", 4},  {"results", 5},     {"app", 6},
};

using FolderGraph = std::map<std::string, std::set<std::string>>;

/// The folder includes of the sources, and every include that climbs the ladder.
FolderGraph ReadIncludes(const fs::path& src, std::vector<std::string>& faults) {
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
  FolderGraph graph;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string folder = rel.begin()->string();
    const auto own = kRung.find(folder);
    if (own == kRung.end()) {
      faults.push_back(rel.string() + ": folder without a place on the ladder");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      const auto rung = kRung.find(target);
      if (rung == kRung.end() || target == folder) continue;
      graph[folder].insert(target);
      if (rung->second > own->second)
        faults.push_back(rel.string() + ":" + std::to_string(number) + " includes " + target +
                         "/ from a higher rung");
    }
  }
  return graph;
}

/// A circle of folders reachable from `folder`, as "a -> b -> a", or "".
std::string FindCircle(const FolderGraph& graph, const std::string& folder,
                       std::vector<std::string>& path) {
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == folder) {
      std::string circle;
      for (size_t j = i; j < path.size(); ++j) circle += path[j] + " -> ";
      return circle + folder;
    }
  const auto out = graph.find(folder);
  if (out == graph.end()) return "";
  path.push_back(folder);
  for (const std::string& next : out->second) {
    std::string circle = FindCircle(graph, next, path);
    if (!circle.empty()) return circle;
  }
  path.pop_back();
  return "";
}

TEST(FolderLayers, IncludesGoDownTheLadderAndFormNoCircle) {
  const fs::path src = fs::path(PINQUEST_ASSETS_DIR).parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> faults;
  const FolderGraph graph = ReadIncludes(src, faults);
  EXPECT_TRUE(graph.count("app")) << "the command's includes were read";
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  for (const auto& [folder, targets] : graph) {
    std::vector<std::string> path;
    const std::string circle = FindCircle(graph, folder, path);
    EXPECT_EQ(circle, "") << "folders include each other";
  }
}

TEST(FolderLayers, TheCircleFinderSeesACircleOfThree) {
  const FolderGraph graph = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
  std::vector<std::string> path;
  EXPECT_EQ(FindCircle(graph, "d", path), "a -> b -> c -> a");
  const FolderGraph line = {{"a", {"b"}}, {"b", {"c"}}};
  path.clear();
  EXPECT_EQ(FindCircle(line, "a", path), "");
}

}  // namespace
}  // namespace pq::test
