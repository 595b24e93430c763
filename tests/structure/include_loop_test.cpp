// The sources of each component (the library, the host layer, the runner,
// the launcher, the programs, spancheck, the benchmark and the runtime
// stand-in) include one another without a loop: no two parts of one
// component (a header and the sources that implement it) include each
// other, directly or through others. A part is `<name>.h` with
// `<name>.cpp`, `<name>_posix.cpp` and `<name>_win32.cpp`, in any folder of
// the component; the library's platform layer's two forms, file_posix.cpp
// and file_win32.cpp, implement platform_file.h.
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

// Which part includes which, from the sources' own #include lines; the
// number of sources read in *read.
Graph include_graph(const fs::path& folder, std::size_t* read) {
  std::set<std::string> headers;
  std::vector<fs::path> sources;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".h") headers.insert(e.path().stem().string());
    if (ext == ".h" || ext == ".cpp" || ext == ".c") sources.push_back(e.path());
  }
  *read = sources.size();
  // "name.h" or "folder/name.h": a header of the component by its name.
  const std::regex include(R"(^\s*#\s*include\s*"(?:[A-Za-z0-9_]+/)*([A-Za-z0-9_]+)\.h")");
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

class SourceStructure : public ::testing::TestWithParam<const char*> {};

TEST_P(SourceStructure, NoPartIncludesItself) {
  const fs::path folder = fs::path(ZYTEST_PROJECT_SOURCE_DIR) / GetParam();
  std::size_t read = 0;
  const Graph graph = include_graph(folder, &read);
  ASSERT_GT(read, 1u) << "the sources were read from " << folder;
  EXPECT_EQ("", first_loop(graph)) << "in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Components, SourceStructure,
                         ::testing::Values("liblib", "host", "runner", "launcher", "zy_test",
                                           "spancheck", "bench", "msvcrt_standin",
                                           "cmake/library_kind"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           std::string name = row.param;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

TEST(SourceLoops, ALoopIsFound) {
  const Graph graph = {
      {"access", {"lifecycle", "types"}}, {"lifecycle", {"fill", "access"}}, {"fill", {"types"}}};
  EXPECT_EQ("access -> lifecycle -> access", first_loop(graph));
}

}  // namespace
}  // namespace zytest
