// spankit: the steps of run-tests.cmd, the run kit's runner, that cmd
// itself cannot take (cmd has no seconds in its clock, no numbers past
// 2**31, no hash, and Wine's cmd no substrings or substitutions): each
// step is one start of this tool, and the run's record is kept in files of
// the work folder (job.h).
//
//   spankit start WORK REPORTS KIT LIBRARY TIME-LIMIT [PROGRAM...]
//   spankit run WORK PROGRAM
//   spankit finish WORK REPORTS
//
// start: plans the programs (default the four of the test set; spancheck
// only when named), removes the reports of an earlier run and its scratch
// files, notes the start time, host and library (path and SHA-256), and
// checks that the scratch folder takes a file. run: one program as the main
// job runs it (free space first, output as it comes, its cases from what it
// printed). finish: the programs not run yet recorded as such, the summary,
// main-job.xml and main-job.csv.
// Exit status: 0 done and passed, 1 a case did not pass or the run stopped,
// 2 bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cases.h"
#include "host.h"
#include "job.h"
#include "reports.h"
#include "text.h"
#include "support/disk.h"
#include "support/scratch_needs.h"

#ifndef ZY_SCRATCH_DIR
#define ZY_SCRATCH_DIR "d:/temp"
#endif

namespace {

using namespace spankit;

const char kUsage[] =
    "usage: run-tests.cmd [--time-limit SECONDS] [PROGRAM...]\n"
    "\n"
    "Runs spanone, spanmix, spanslow and the launcher spangrow.exe (or only the\n"
    "PROGRAMs named; spancheck, the large-data checks, when named and in the kit),\n"
    "each with its own output, then a summary; writes reports\\main-job.xml (JUnit)\n"
    "and reports\\main-job.csv beside run-tests.cmd. The programs make their\n"
    "files in d:\\temp (about 4.3 GB free needed).\n"
    "\n"
    "  --time-limit SECONDS stop a program still running after SECONDS (default\n"
    "                       3600; 0 for none)\n"
    "  --help               print this and do nothing else\n"
    "\n"
    "Exit status: 0 every case of every program passed; 1 a case failed or a\n"
    "program did not run; 2 bad usage.\n";

std::string windows_path(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string scratch_dir() { return windows_path(ZY_SCRATCH_DIR); }

std::string exe_of(const Job& job, const std::string& program) {
  const std::string name = program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0
                               ? program
                               : program + ".exe";
  return job.info().tree + "\\programs\\" + name;
}

std::uint64_t needed_bytes(const std::string& program) {
  if (program == "spanone") return zytest::kSpanoneScratchBytes;
  if (program == "spanmix") return zytest::kSpanmixScratchBytes;
  if (program == "spanslow") return zytest::kSpanslowScratchBytes;
  if (program == "spangrow.exe") return zytest::kSpangrowScratchBytes;
  // spancheck checks each case's own need and skips it when short.
  return 64'000'000ULL;
}

// Where the launcher's real program makes its file: TMPDIR, TEMP or TMP.
std::string spangrow_dir(const Job& job) {
  for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
    const char* dir = std::getenv(name);
    if (dir && *dir) return dir;
  }
  return job.info().tree;
}

void remove_scratch_files(const std::string& what) {
  for (const char* name : {"spanone", "spanmix", "spanslow", "spancheck"}) {
    const std::string file = scratch_dir() + "\\" + name + ".zy";
    const std::int64_t bytes = file_length(file);
    if (bytes < 0) continue;
    if (remove_file_once_closed(file))
      std::fprintf(stderr, "main-job: %s %s (%lld bytes)\n", what.c_str(), file.c_str(),
                   static_cast<long long>(bytes));
    else
      std::fprintf(stderr, "main-job: could not remove %s (%lld bytes); the next run of run-tests.cmd removes it\n",
                   file.c_str(), static_cast<long long>(bytes));
  }
}

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

bool known_program(const std::string& name) {
  if (name == "spancheck") return true;
  for (const std::string& p : test_set_programs())
    if (p == name) return true;
  return false;
}

int bad_usage(const std::string& why) {
  std::fprintf(stderr, "run-tests: %s\nrun run-tests.cmd --help for the options\n", why.c_str());
  return 2;
}

bool write_reports(const Job& job, const std::string& reports);

int start(const std::vector<std::string>& a) {
  if (a.size() < 5) return bad_usage("start needs WORK REPORTS KIT LIBRARY TIME-LIMIT");
  const std::string& time_limit = a[4];
  if (time_limit.empty() || time_limit.find_first_not_of("0123456789") != std::string::npos)
    return bad_usage("--time-limit needs a number of seconds: " + time_limit);
  std::vector<std::string> planned;
  for (std::size_t i = 5; i < a.size(); ++i) {
    if (!known_program(a[i]))
      return bad_usage("no program named " + a[i] +
                       " (the programs: spanone spanmix spanslow spangrow.exe spancheck)");
    planned.push_back(a[i]);
  }
  if (planned.empty()) planned = test_set_programs();

  const Job job(a[0]);
  const std::string reports = a[1];
  make_folder(reports);
  remove_file(reports + "\\main-job.xml");
  remove_file(reports + "\\main-job.csv");
  if (!make_folder(job.work())) {
    std::fprintf(stderr, "run-tests: cannot make the work folder %s\n", job.work().c_str());
    return 1;
  }
  for (const char* name : {"programs.txt", "stopped", "job.txt", "planned.txt", "summary-shown"})
    remove_file(job.path(name));
  for (const std::string& p : test_set_programs()) {
    remove_file(job.path(p + ".out"));
    remove_file(job.path(p + ".cases"));
  }
  remove_file(job.path("spancheck.out"));
  remove_file(job.path("spancheck.cases"));

  JobInfo info;
  info.started = utc_timestamp();
  info.host = computer_name();
  info.tree = full_path(a[2]);
  while (info.tree.size() > 3 && info.tree.back() == '\\') info.tree.pop_back();
  info.library = full_path(a[3]);
  info.library_sha256 = sha256_of(info.library);
  if (info.library_sha256.empty()) info.library += " (not there)";
  info.scratch = scratch_dir();
  info.time_limit = time_limit;
  info.reports = full_path(reports);
  job.save_info(info);
  job.save_planned(planned);
  std::printf("== tree %s; library %s%s%s\n", info.tree.c_str(), info.library.c_str(),
              info.library_sha256.empty() ? "" : ", sha256 ", info.library_sha256.c_str());
  std::fflush(stdout);

  make_folder(info.scratch);
  remove_scratch_files("removing a file left by an earlier run:");
  if (!can_write_into(info.scratch)) {
    std::fprintf(stderr,
                 "main-job: cannot write into %s. The programs make their files in \"%s\",\n"
                 "  the folder temp of drive d:. Make drive d: and that folder writable and run\n"
                 "  run-tests.cmd again. No program was started.\n",
                 info.scratch.c_str(), ZY_SCRATCH_DIR);
    const std::string why = "not run: cannot write into " + info.scratch;
    job.record_rest_not_run("error", why, why);
    job.mark_stopped();
    return 1;
  }
  return 0;
}

int run(const std::vector<std::string>& a) {
  if (a.size() != 2) return bad_usage("run needs WORK PROGRAM");
  const Job job(a[0]);
  const std::string& prog = a[1];
  if (job.stopped() || job.recorded(prog)) return 0;
  const JobInfo info = job.info();
  const std::string exe = exe_of(job, prog);
  if (file_length(exe) < 0) {
    job.record_not_run(prog, "error", "not built: " + exe + " is missing");
    return 1;
  }
  const std::string dir = prog == "spangrow.exe" ? spangrow_dir(job) : info.scratch;
  const std::uint64_t need = needed_bytes(prog);
  const std::uint64_t free = zytest::free_bytes(dir);
  const std::string need_s = std::to_string(need), free_s = std::to_string(free);
  std::printf("== %s: needs %s free in %s, %s free there\n", prog.c_str(), size_text(need).c_str(),
              dir.c_str(), size_text(free).c_str());
  std::fflush(stdout);
  if (free < need) {
    std::fprintf(stderr,
                 "main-job: %s needs %s (%s bytes) free in its scratch folder, but only\n"
                 "  %s (%s bytes) is free there. Free some space on that drive and run\n"
                 "  run-tests.cmd again. %s and the programs after it were not started.\n",
                 prog.c_str(), size_text(need).c_str(), need_s.c_str(), size_text(free).c_str(),
                 free_s.c_str(), prog.c_str());
    job.record_not_run(prog, "error",
                       "not started: needs " + size_text(need) + " free in " + dir + ", " +
                           size_text(free) + " there",
                       need_s, free_s);
    const std::string rest = "not run: not enough free space for " + prog;
    job.record_rest_not_run("skipped", rest, rest);
    job.mark_stopped();
    return 1;
  }

  const std::string started = utc_timestamp();
  const ProgramEnd end = run_program(exe, info.tree, job.path(prog + ".out"),
                                     static_cast<unsigned>(std::strtoul(info.time_limit.c_str(), nullptr, 10)));
  const std::string secs = seconds_text(end.seconds);
  const std::string output = job.output(prog);
  if (!output.empty() && output.back() != '\n') std::printf("\n");
  std::fflush(stdout);
  const std::string left = info.scratch + "\\" + (prog == "spangrow.exe" ? "spangrow" : prog) + ".zy";
  if (file_length(left) >= 0)
    std::fprintf(stderr, "main-job: %s left %s (%lld bytes); the next run of run-tests.cmd removes it\n",
                 prog.c_str(), left.c_str(), static_cast<long long>(file_length(left)));

  ProgramRecord record{prog, "", "", "", secs, need_s, need_s, free_s, started, ""};
  RunEnd how{false, "failed", "", "not run: " + prog + " ended before this case"};
  bool stop = false;
  switch (end.kind) {
    case ProgramEnd::exited:
      record.status = std::to_string(end.status);
      how.exited_ok = end.status == 0;
      record.message = "exit status " + record.status + ", wall time " + secs + " s";
      break;
    case ProgramEnd::time_limit:
      record.message = "stopped at the time limit of " + info.time_limit + " s, wall time " + secs + " s";
      how.not_run = "not run: " + prog + " was stopped at the time limit";
      break;
    case ProgramEnd::interrupted:
      record.message = "interrupted by Ctrl-C after " + secs + " s";
      how.stop_result = "error";
      how.not_run = "not run: interrupted by Ctrl-C";
      std::fprintf(stderr, "main-job: interrupted by Ctrl-C; stopped %s\n", prog.c_str());
      stop = true;
      break;
    case ProgramEnd::not_started:
      record.message = "not started: " + end.why;
      how.stop_result = "error";
      std::fprintf(stderr, "main-job: %s\n", record.message.c_str());
      break;
  }
  how.end_message = record.message;
  job.record(record, read_cases(prog, output, how));
  if (stop) {
    job.record_rest_not_run("skipped", how.not_run, how.not_run);
    remove_scratch_files("removed scratch file");
    job.mark_stopped();
    // cmd asks whether to end the batch file after a Ctrl-C: the reports
    // are there whatever the answer (finish writes them again).
    write_reports(job, info.reports);
    return 1;
  }
  for (const Case& c : job.cases(prog))
    if (c.result != "passed") return 1;
  return 0;
}

// The summary (once a run) and both reports; false when they could not be
// written.
bool write_reports(const Job& job, const std::string& reports) {
  if (read_file(job.path("summary-shown")).empty()) {
    std::fputs(summary_text(job, reports).c_str(), stdout);
    std::fflush(stdout);
    write_file(job.path("summary-shown"), "yes\n");
  }
  make_folder(reports);
  if (write_file(reports + "\\main-job.csv", csv_report(job)) &&
      write_file(reports + "\\main-job.xml", junit_report(job)))
    return true;
  std::fprintf(stderr, "main-job: cannot write the reports into %s\n", reports.c_str());
  return false;
}

int finish(const std::vector<std::string>& a) {
  if (a.size() != 2) return bad_usage("finish needs WORK REPORTS");
  const Job job(a[0]);
  const std::string why = "not run: the job ended before it";
  job.record_rest_not_run("error", why, why);
  if (!write_reports(job, full_path(a[1]))) return 1;
  return all_passed(job) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string verb = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (verb == "usage") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (verb == "start") return start(args);
  if (verb == "run") return run(args);
  if (verb == "finish") return finish(args);
  return bad_usage("spankit: no step named " + verb);
}
