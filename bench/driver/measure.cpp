/*
 * Times programs in pairs with a reference run and collects the figures as rows of a Section. A
 * Tree says how commands are started and where their files lie; measure_tree walks a fixed list of
 * names and hands each to the program or the launcher measurement, which start children through
 * run_measured. Trouble with a run is stored in its Row, so the remaining names are still
 * measured. Two scope objects hold outside state, the Wine server and TMPDIR, and undo it when
 * they are destroyed.
 */
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits.h>
#include <sstream>
#include <unistd.h>

#include "machine.h"
#include "report.h"
#include "runner.h"
#include "host/disk.h"
#include "workloads.h"

namespace zybench {
namespace {

constexpr const char* kBaselineFile = "zybench_baseline.dat";

// The children work in the scratch folder, where a relative build path would no longer lead to the
// programs. A path that cannot be resolved is passed on as given.
std::string absolute(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// A name in the list that matches nothing here selects no row and raises no error.
bool wanted(const std::vector<std::string>& only, const std::string& name) {
  return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

std::string log_tail(const std::string& path, std::size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  std::string tail;
  // The comparison guards the unsigned subtraction: 20 lines with 12 wanted start at index 8,
  // while 5 lines start at 0 instead of wrapping round.
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    tail += "    | " + all[i] + "\n";
  return tail;
}

// The order matters: a child that never started has only an error text, and one killed by a signal
// has no exit status of its own to report.
std::string describe_end(const Measurement& m) {
  if (!m.started) return m.error;
  if (m.term_signal) return "killed by signal " + std::to_string(m.term_signal);
  return "exit status " + std::to_string(m.status);
}

// Marks the row failed with what ended the run, and shows the run's output.
void fail_row(Row& row, const std::string& who, const Measurement& m, const std::string& log) {
  row.failed = true;
  row.failure = who + ": " + describe_end(m) + " (output: " + log + ")";
  std::printf("  %s\n%s", row.failure.c_str(), log_tail(log, 12).c_str());
  std::fflush(stdout);
}

// A native tree has no emulator, so there the result is just args.
std::vector<std::string> command(const Tree& tree, std::vector<std::string> args) {
  std::vector<std::string> argv = tree.emulator;
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Peaks are the largest over the counted runs, not an average. Disk use is kept for the program
// only.
void keep_peaks(Row& row, const Measurement& prog, const Measurement& base) {
  row.peak_rss_kib = std::max(row.peak_rss_kib, prog.peak_rss_kib);
  row.baseline_peak_rss_kib = std::max(row.baseline_peak_rss_kib, base.peak_rss_kib);
  row.disk_peak_bytes = std::max(row.disk_peak_bytes, prog.disk_peak_bytes);
}

// Returns early with a failed row if the program is missing or a big workload lacks disk space;
// otherwise it runs program and baseline in pairs and keeps the times of the counted ones.
Row measure_program(const Tree& tree, const Workload& w, int runs, int warmups,
                    const std::string& log_dir) {
  Row row;
  row.program = w.program;
  row.baseline = "plain sequential transfers";
  row.plan_bytes = plan_bytes(w.baseline_steps);
  const std::string exe = tree.build + "/zy_test/" + w.program + tree.exe_suffix;
  if (!is_file(exe)) {
    row.failed = true;
    row.failure = "not built: " + exe;
    return row;
  }
  const std::uint64_t free_bytes = zyhost::free_bytes(tree.scratch_dir);
  if (w.big && free_bytes < w.scratch_bytes) {
    row.failed = true;
    row.failure = "skipped: needs " + human_bytes(w.scratch_bytes) + " free in " +
                  tree.scratch_dir + ", only " + human_bytes(free_bytes) + " free";
    return row;
  }

  // These two paths are as this process sees them, for the requests and for the clean-up at the
  // end.
  const std::string data_file = tree.scratch_dir + "/" + w.scratch_file;
  const std::string base_file = tree.scratch_dir + "/" + kBaselineFile;
  // The child gets the d:/temp form of the path instead. In a native tree that is an ordinary
  // relative path, which from scratch_root leads to scratch_dir.
  std::vector<std::string> base_args{tree.baseline_exe, std::string("d:/temp/") + kBaselineFile};
  base_args.insert(base_args.end(), w.baseline_steps.begin(), w.baseline_steps.end());
  const RunRequest prog_request{command(tree, {exe}), tree.scratch_root,
                          log_dir + "/" + tree.name + "-" + w.program + ".log", data_file};
  const RunRequest base_request{command(tree, base_args), tree.scratch_root,
                          log_dir + "/" + tree.name + "-" + w.program + "-baseline.log", base_file};

  // With 1 warm-up and 51 runs, i goes from 0 to 51: pair 0 is the warm-up and pairs 1 to 51 are
  // counted.
  for (int i = 0; i < warmups + runs; ++i) {
    // Program first in even pairs, baseline first in odd ones, so that
    // neither always runs while the disk still writes back the other's data.
    Measurement prog, base;
    // Stores the measurement through m and fails the row itself, so the caller only has to look at
    // the result.
    auto run = [&row, &w](const RunRequest& request, const std::string& who, Measurement* m) {
      *m = run_measured(request);
      if (!m->ok()) fail_row(row, who, *m, request.log_path);
      return m->ok();
    };
    const std::string base_name = w.program + " baseline";
    // If the first of the pair fails, && keeps the second from starting.
    const bool ran = i % 2 ? run(base_request, base_name, &base) && run(prog_request, w.program, &prog)
                           : run(prog_request, w.program, &prog) && run(base_request, base_name, &base);
    // Leaving before the push_backs keeps the time lists equally long, so entry k in each comes
    // from the same pair. Pairs counted earlier stay in the failed row.
    if (!ran) break;
    const bool counted = i >= warmups;
    std::printf("  %s %s %d/%d: %s, baseline %s\n", w.program.c_str(),
                counted ? "run" : "warm-up", counted ? i - warmups + 1 : i + 1,
                counted ? runs : warmups, human_seconds(prog.wall_seconds).c_str(),
                human_seconds(base.wall_seconds).c_str());
    std::fflush(stdout);
    if (!counted) continue;
    row.times.push_back(prog.wall_seconds);
    row.baseline_times.push_back(base.wall_seconds);
    row.cpu_times.push_back(prog.cpu_seconds);
    row.baseline_cpu_times.push_back(base.cpu_seconds);
    // Overwritten, not added up: the row ends with the bytes of the last counted run.
    row.bytes_moved = prog.io_read_bytes + prog.io_write_bytes;
    row.bytes_known = prog.io_known;
    keep_peaks(row, prog, base);
  }
  // A failed program leaves its file behind; the disk is shared.
  std::remove(data_file.c_str());
  std::remove(base_file.c_str());
  return row;
}

// Each pair runs the real program directly first and then through the launcher, so the difference
// between the two times is what the launcher adds. The first failure ends the series.
Row measure_launcher(const Tree& tree, int runs, const std::string& log_dir) {
  Row row;
  row.program = "spangrow.exe (launcher)";
  row.baseline = "the real program started directly";
  row.is_launcher = true;
  const std::string launcher = tree.build + "/zy_test/spangrow.exe";
  const std::string real = tree.build + "/zy_test/.libs/spangrow.exe";
  for (const std::string& f : {launcher, real}) {
    if (!is_file(f)) {
      row.failed = true;
      row.failure = "not built: " + f;
      return row;
    }
  }
  const RunRequest via{command(tree, {launcher}), tree.scratch_root,
                    log_dir + "/" + tree.name + "-launcher.log", ""};
  const RunRequest direct{command(tree, {real}), tree.scratch_root,
                       log_dir + "/" + tree.name + "-launcher-direct.log", ""};
  const int warmups = 3;
  for (int i = 0; i < warmups + runs; ++i) {
    const Measurement d = run_measured(direct);
    if (!d.ok()) {
      fail_row(row, "real program started directly", d, direct.log_path);
      break;
    }
    const Measurement v = run_measured(via);
    if (!v.ok()) {
      fail_row(row, "real program started through the launcher", v, via.log_path);
      break;
    }
    // With 50 runs there are 53 pairs, and those with i from 3 to 52 are kept.
    if (i < warmups) continue;
    row.times.push_back(v.wall_seconds);
    row.baseline_times.push_back(d.wall_seconds);
    row.cpu_times.push_back(v.cpu_seconds);
    row.baseline_cpu_times.push_back(d.cpu_seconds);
    keep_peaks(row, v, d);
  }
  // After a failure the lists may be short or empty, so no medians are printed.
  if (!row.failed)
    std::printf("  launcher: %d paired runs, through it %s, directly %s\n", runs,
                human_seconds(row.time_median()).c_str(),
                human_seconds(row.baseline_median()).c_str());
  return row;
}

// Wine keeps one server process per prefix; holding it for the whole section
// keeps its start-up out of every run but the first.
class WineServerHold {
 public:
  // An empty prefix_ marks a native tree, for which constructor and destructor do nothing.
  explicit WineServerHold(const Tree& tree)
      : prefix_(tree.emulator.empty() ? "" : tree.build + "/wineprefix") {
    if (prefix_.empty()) return;
    // A server that lingers from an earlier start cannot be made to stay:
    // end it (it serves only this tree's prefix) and start one that stays.
    shell("wineserver -k", false);
    shell("wineserver -p", true);
  }
  // The server was told to stay, so without this it would outlive the benchmark.
  ~WineServerHold() {
    if (!prefix_.empty()) shell("wineserver -k", true);
  }
  WineServerHold(const WineServerHold&) = delete;
  WineServerHold& operator=(const WineServerHold&) = delete;

 private:
  void shell(const std::string& what, bool must_work) const {
    // The quotes keep a build path with spaces in one piece.
    const std::string cmd = "WINEPREFIX='" + prefix_ + "' " + what + " >/dev/null 2>&1";
    // The first kill may fail simply because no server is running, hence must_work; even a failure
    // that matters is only noted.
    if (std::system(cmd.c_str()) != 0 && must_work)
      std::printf("  note: '%s' failed\n", what.c_str());
  }
  std::string prefix_;
};

// The first Wine start creates the prefix (seconds); do it outside any timing.
void prepare_tree(const Tree& tree, const std::string& log_dir) {
  if (tree.emulator.empty()) return;
  // The smallest plan that still starts the baseline: it writes one byte and removes its file
  // again. A failure is only noted and does not stop the section.
  const RunRequest first{command(tree, {tree.baseline_exe, std::string("d:/temp/") + kBaselineFile,
                                     "create", "w1x1", "remove"}),
                      tree.scratch_root, log_dir + "/" + tree.name + "-prepare.log", ""};
  const Measurement m = run_measured(first);
  if (!m.ok()) std::printf("  note: first Wine start: %s\n", describe_end(m).c_str());
}

// The real program of the launcher writes its file in TMPDIR: natively that
// is the scratch folder, like everything else measured. (Under Wine the
// program's own temporary folder is used.)
class TmpdirForLauncher {
 public:
  explicit TmpdirForLauncher(const Tree& tree) {
    if (!tree.emulator.empty()) return;
    // The value is copied into old_ because the setenv below may invalidate the pointer from
    // getenv. had_ tells an unset variable from an empty one, so the destructor can restore
    // either.
    if (const char* old = std::getenv("TMPDIR")) old_ = old, had_ = true;
    ::setenv("TMPDIR", tree.scratch_dir.c_str(), 1);
    set_ = true;
  }
  ~TmpdirForLauncher() {
    if (!set_) return;
    if (had_) ::setenv("TMPDIR", old_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TmpdirForLauncher(const TmpdirForLauncher&) = delete;
  TmpdirForLauncher& operator=(const TmpdirForLauncher&) = delete;

 private:
  std::string old_;
  bool had_ = false, set_ = false;
};

}  // namespace

Tree native_tree(const std::string& build) {
  const std::string b = absolute(build);
  // Here d: is a real folder name inside scratch, so the d:/temp paths work natively without any
  // drive letter.
  return Tree{"native", b, {}, "", b + "/scratch", b + "/scratch/d:/temp", b + "/bench/zybench_baseline"};
}

Tree wine_tree(const std::string& build) {
  const std::string b = absolute(build);
  return Tree{"wine", b, {b + "/wine-run.sh"}, ".exe", b + "/scratch", b + "/scratch/temp",
              b + "/bench/zybench_baseline.exe"};
}

Section measure_tree(const Tree& tree, const Counts& counts, const std::vector<std::string>& only,
                     const std::string& log_dir) {
  Section section;
  section.name = tree.name;
  section.machine = machine_summary(tree.scratch_dir);
  std::printf("\n=== %s: %s ===\n", tree.name.c_str(), tree.build.c_str());
  std::printf("%s\n", section.machine.c_str());
  std::fflush(stdout);
  // Every row needs the baseline or at least a working tree, so without it the section is a single
  // failed row.
  if (!is_file(tree.baseline_exe)) {
    Row r;
    r.program = "baseline";
    r.failed = true;
    r.failure = "not built: " + tree.baseline_exe;
    section.rows.push_back(r);
    return section;
  }
  prepare_tree(tree, log_dir);
  // Comes after prepare_tree, so the prefix has been set up and any server left by that first
  // start is replaced. It must stay a named local: it is destroyed on return, after the last row.
  WineServerHold server(tree);

  // Quick ones first, so that a broken tree shows before the long runs.
  const std::vector<Workload> all = workloads();
  for (const std::string name : {"spanone", "launcher", "spanmix", "spanslow"}) {
    if (!wanted(only, name)) continue;
    if (name == std::string("launcher")) {
      // Lives only for this branch, so TMPDIR is back to its old state before the next name is
      // measured.
      TmpdirForLauncher tmpdir(tree);
      section.rows.push_back(measure_launcher(tree, counts.launch, log_dir));
      continue;
    }
    // Each name in the list except launcher must match a program in workloads(), because the
    // search result is used without a check. The reference points into all, which outlives the
    // loop.
    const Workload& w = *std::find_if(all.begin(), all.end(),
                                      [&](const Workload& x) { return x.program == name; });
    const int runs = w.program == "spanone" ? counts.one
                     : w.program == "spanmix" ? counts.mix
                                              : counts.slow;
    // Big workloads get no warm-up, so their very first pair is already counted.
    const int warmups = w.big ? 0 : 1;
    section.rows.push_back(measure_program(tree, w, runs, warmups, log_dir));
  }
  return section;
}

}  // namespace zybench
