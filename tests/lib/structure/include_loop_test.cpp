// The library's sources include one another without a loop: no two of its
// parts (a header and the sources that implement it) include each other,
// directly or through others. A part is `<name>.h` with `<name>.cpp`,
// `<name>_posix.cpp` and `<name>_win32.cpp`; the platform layer's two
// forms, file_posix.cpp and file_win32.cpp, implement platform_file.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zytest {
namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

std::string part_of(const std::string& stem, const std::set<std::string>& headers) {
  if (stem == "file_posix" || stem == "file_win32") return "platform_file";
  for (const char* form : {"_posix", "_win32"}) {
    const std::string suffix = form;
    if (stem.size() > suffix.size() &&
        stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
      const std::string base = stem.substr(0, stem.size() - suffix.size());
      if (headers.count(base)) return base;
    }
  }
  return stem;
}

// Which part includes which, from the sources' own #include lines.
Graph include_graph(const fs::path& folder) {
  std::set<std::string> headers;
  std::vector<fs::path> sources;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".h") headers.insert(e.path().stem().string());
    if (ext == ".h" || ext == ".cpp") sources.push_back(e.path());
  }
  const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)\.h")");
  Graph graph;
  for (const fs::path& file : sources) {
    const std::string from = part_of(file.stem().string(), headers);
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, include) || !headers.count(m[1])) continue;
      const std::string to = part_of(m[1], headers);
      if (to != from) graph[from].insert(to);
    }
  }
  return graph;
}

// A loop of parts ("a -> b -> a"), or empty when there is none.
std::string first_loop(const Graph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string loop;
  std::function<void(const std::string&)> visit = [&](const std::string& at) {
    state[at] = 1;
    path.push_back(at);
    const auto next = graph.find(at);
    if (next != graph.end())
      for (const std::string& to : next->second) {
        if (!loop.empty()) break;
        if (state[to] == 1) {
          for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
            loop += *it + " -> ";
          loop += to;
        } else if (state[to] == 0) {
          visit(to);
        }
      }
    path.pop_back();
    state[at] = 2;
  };
  for (const auto& [part, ignored] : graph)
    if (loop.empty() && state[part] == 0) visit(part);
  return loop;
}

TEST(SourceStructure, NoPartOfTheLibraryIncludesItself) {
  const Graph graph = include_graph(ZYLIB_SOURCE_DIR);
  ASSERT_GT(graph.size(), 10u) << "the library's sources were read from " << ZYLIB_SOURCE_DIR;
  EXPECT_EQ("", first_loop(graph));
}

TEST(SourceStructure, ALoopIsFound) {
  const Graph graph = {
      {"access", {"lifecycle", "types"}}, {"lifecycle", {"fill", "access"}}, {"fill", {"types"}}};
  EXPECT_EQ("access -> lifecycle -> access", first_loop(graph));
}

}  // namespace
}  // namespace zytest
