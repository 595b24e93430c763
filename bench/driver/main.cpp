// zybench: times the large-variable test programs against plain sequential
// transfers of the same bytes in the same scratch folder, and the launcher
// against the real program started directly. See docs/PERFORMANCE.md.
//
//   zybench --build DIR [--wine WINDIR] [--skip-native] [--out DIR]
//           [--runs-one N] [--runs-mix N] [--runs-slow N] [--runs-launch N]
//           [--only NAME,...]
//   zybench --show-baseline NAME    prints the baseline's steps for NAME, so
//                                   that it can be run (or traced) by hand
//
// Exit status: 0 when every program ran and no native figure missed its
// target (a figure within noise is no miss), 3 when a target was missed, 1
// when a program failed or is missing, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "machine.h"
#include "workloads.h"
#include "measure.h"
#include "plot.h"
#include "report.h"
#include "results.h"

namespace {

using namespace zybench;

struct Options {
  std::string build, wine_build, out;
  bool native = true;
  Counts counts;
  std::vector<std::string> only;
};

int usage(const char* why) {
  std::fprintf(stderr,
               "zybench: %s\n"
               "usage: zybench --build DIR [--wine WINDIR] [--skip-native] [--out DIR]\n"
               "               [--runs-one N] [--runs-mix N] [--runs-slow N] [--runs-launch N]\n"
               "               [--only NAME,...]   (names: spanone spanmix spanslow launcher)\n"
               "       zybench --show-baseline NAME\n",
               why);
  return 2;
}

bool parse_count(const char* text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < 1 || v > 1000) return false;
  *out = static_cast<int>(v);
  return true;
}

std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= s.size()) {
    const std::size_t comma = s.find(',', from);
    const std::size_t to = comma == std::string::npos ? s.size() : comma;
    if (to > from) parts.push_back(s.substr(from, to - from));
    from = to + 1;
  }
  return parts;
}

bool parse_options(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    auto value = [&]() { return std::string(argv[++i]); };
    if (a == "--skip-native") {
      o->native = false;
    } else if (!has_value) {
      *error = "missing value or unknown option: " + a;
      return false;
    } else if (a == "--build") {
      o->build = value();
    } else if (a == "--wine") {
      o->wine_build = value();
    } else if (a == "--out") {
      o->out = value();
    } else if (a == "--only") {
      o->only = split_commas(value());
    } else if (a == "--runs-one" || a == "--runs-mix" || a == "--runs-slow" || a == "--runs-launch") {
      int* target = a == "--runs-one"   ? &o->counts.one
                    : a == "--runs-mix" ? &o->counts.mix
                    : a == "--runs-slow" ? &o->counts.slow
                                         : &o->counts.launch;
      if (!parse_count(argv[++i], target)) {
        *error = "bad run count for " + a;
        return false;
      }
    } else {
      *error = "unknown option: " + a;
      return false;
    }
  }
  if (o->native && o->build.empty()) {
    *error = "--build is needed (or --skip-native with --wine)";
    return false;
  }
  if (!o->native && o->wine_build.empty()) {
    *error = "--skip-native needs --wine";
    return false;
  }
  if (o->out.empty()) o->out = o->native ? o->build : o->wine_build;
  return true;
}

}  // namespace

// The steps, one line, ready for: zybench_baseline d:/temp/FILE $(zybench --show-baseline NAME)
int show_baseline(const std::string& program) {
  for (const Workload& w : workloads()) {
    if (w.program != program) continue;
    std::string line;
    for (const std::string& s : w.baseline_steps) line += (line.empty() ? "" : " ") + s;
    std::printf("%s\n", line.c_str());
    return 0;
  }
  return usage(("no program named " + program).c_str());
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--show-baseline") == 0) return show_baseline(argv[2]);
  Options o;
  std::string error;
  if (!parse_options(argc, argv, &o, &error)) return usage(error.c_str());
  ::mkdir(o.out.c_str(), 0755);
  const std::string logs = o.out + "/logs";
  ::mkdir(logs.c_str(), 0755);

  std::vector<Section> sections;
  bool all_ran = true;
  if (o.native) {
    sections.push_back(measure_tree(native_tree(o.build), o.counts, o.only, logs));
  }
  if (!o.wine_build.empty()) {
    sections.push_back(measure_tree(wine_tree(o.wine_build), o.counts, o.only, logs));
  }

  std::printf("\n=== results ===\n");
  for (const Section& s : sections) {
    print_table(s);
    for (const Row& r : s.rows) all_ran = all_ran && !r.failed;
  }
  const std::string csv = o.out + "/results.csv";
  if (write_csv(sections, csv)) std::printf("\nCSV: %s\n", csv.c_str());
  else std::printf("\ncannot write %s\n", csv.c_str());
  const std::string png = write_plot(sections, o.out);
  if (!png.empty()) std::printf("plot: %s\n", png.c_str());

  std::vector<Check> checks;
  if (o.native) checks = check_targets(sections.front());
  return exit_status(all_ran, checks);
}
