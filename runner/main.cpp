// spanrun: the main job's runner, for tools/main-job and the run kit's
// run-tests.cmd alike: it runs the build steps and the planned programs,
// shows their output as it comes, reads their case lines, applies the time
// limit, stops on a signal (natively SIGINT, SIGTERM, SIGHUP, a reader of
// its output that went away) or Ctrl-C (Windows), removes the programs'
// scratch files by their exact names, and ends with the summary and the
// reports (docs/MAIN-JOB-REPORTS.md).
//
//   spanrun main-job --tree DIR --source DIR [--windows] --time-limit SECONDS
//           [--program NAME BYTES]... [--step NAME COUNT ARG...]...
//           [--stopped SIGNAL STATUS]
//     as tools/main-job hands over to it, which checks the user's options:
//     the programs in run order with the free space each needs, the build
//     steps (COUNT arguments each) run in DIR of --source, and a stop
//     request that came while the job was being set up.
//   spanrun kit KIT LIBRARY [--time-limit SECONDS] [PROGRAM...]
//     as run-tests.cmd starts it from the kit's folder KIT, with the
//     user's own options (--help for them).
// Exit status: the job's (0 passed, 1 a case did not pass or a program
// did not run, 2 bad usage; natively 128 + the signal that stopped it).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check_needs.h"
#include "front.h"
#include "host/arguments.h"
#include "host/files.h"
#include "host/watched_run.h"
#include "job.h"
#include "support/scratch_needs.h"

namespace {

using namespace spanrun;

const char kKitUsage[] =
    "usage: run-tests.cmd [--time-limit SECONDS] [PROGRAM...]\n"
    "\n"
    "Runs spanone, spanmix, spanslow and the launcher spangrow.exe (or only the\n"
    "PROGRAMs named; spancheck, the large-data checks, when named and in the kit),\n"
    "each with its own output, then a summary; writes reports\\main-job.xml (JUnit)\n"
    "and reports\\main-job.csv beside run-tests.cmd. The programs make their\n"
    "files in d:\\temp (about 4.3 GB free needed; README.txt says how to make a\n"
    "drive d: where there is none).\n"
    "\n"
    "  --time-limit SECONDS stop a program still running after SECONDS (default\n"
    "                       3600; 0 for none)\n"
    "  --help               print this and do nothing else\n"
    "\n"
    "Exit status: 0 every case of every program passed; 1 a case failed or a\n"
    "program did not run; 2 bad usage.\n";

int bad_usage(const std::string& who, const std::string& why, const std::string& help) {
  zyhost::write_err(who + ": " + why + "\n" + help);
  return 2;
}

int runner_usage(const std::string& why) {
  return bad_usage(
      "spanrun", why,
      "usage: spanrun main-job ... | spanrun kit KIT LIBRARY [OPTION...] (see main.cpp)\n");
}

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

int main_job(const std::vector<std::string>& a) {
  Plan plan;
  plan.front = main_job_front();
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& option = a[i];
    const std::size_t left = a.size() - i - 1;
    if (option == "--windows") {
      plan.windows = true;
    } else if ((option == "--tree" || option == "--source" || option == "--time-limit") &&
               left >= 1) {
      const std::string& value = a[++i];
      if (option == "--tree")
        plan.tree = value;
      else if (option == "--source")
        plan.source = value;
      else
        plan.time_limit = value;
    } else if (option == "--program" && left >= 2 && all_digits(a[i + 2])) {
      plan.programs.push_back(a[i + 1]);
      plan.needs[a[i + 1]] = std::strtoull(a[i + 2].c_str(), nullptr, 10);
      i += 2;
    } else if (option == "--stopped" && left >= 2 && all_digits(a[i + 2])) {
      plan.stopped_before = zyhost::StopRequest{a[i + 1], std::atoi(a[i + 2].c_str())};
      i += 2;
    } else if (option == "--step" && left >= 2 && all_digits(a[i + 2]) &&
               std::strtoul(a[i + 2].c_str(), nullptr, 10) <= left - 2) {
      BuildStep step{a[i + 1], {}};
      const std::size_t count = std::strtoul(a[i + 2].c_str(), nullptr, 10);
      step.argv.assign(a.begin() + static_cast<long>(i) + 3,
                       a.begin() + static_cast<long>(i + 3 + count));
      plan.build.push_back(step);
      i += 2 + count;
    } else {
      return runner_usage("main-job: bad option or value: " + option);
    }
  }
  if (plan.tree.empty() || !all_digits(plan.time_limit))
    return runner_usage("main-job needs --tree and --time-limit");
  return run_job(plan);
}

int kit(const std::vector<std::string>& a) {
  if (a.size() < 2) return runner_usage("kit needs KIT LIBRARY");
  const std::string help = "run run-tests.cmd --help for the options\n";
  Plan plan;
  plan.front = kit_front();
  plan.windows = true;
  for (std::size_t i = 2; i < a.size(); ++i) {
    const std::string& arg = a[i];
    if (arg == "--help" || arg == "-h" || arg == "/?") {
      zyhost::write_out(kKitUsage);
      return 0;
    }
    if (arg == "--time-limit") {
      plan.time_limit = i + 1 < a.size() ? a[++i] : "";
      continue;
    }
    const std::vector<std::string> known{"spanone", "spanmix", "spanslow", "spangrow.exe",
                                         "spancheck"};
    bool is_known = false;
    for (const std::string& k : known) is_known = is_known || k == arg;
    if (!is_known)
      return bad_usage("run-tests",
                       "no program named " + arg +
                           " (the programs: spanone spanmix spanslow spangrow.exe spancheck)",
                       help);
    bool planned = false;
    for (const std::string& p : plan.programs) planned = planned || p == arg;
    if (!planned) plan.programs.push_back(arg);
  }
  if (!all_digits(plan.time_limit))
    return bad_usage("run-tests", "--time-limit needs a number of seconds: " + plan.time_limit,
                     help);
  if (plan.programs.empty()) plan.programs = {"spanone", "spanmix", "spanslow", "spangrow.exe"};
  plan.tree = zyhost::full_path(a[0]);
  while (plan.tree.size() > 3 && plan.tree.back() == '\\') plan.tree.pop_back();
  plan.library = zyhost::full_path(a[1]);
  plan.needs = {{"spanone", zytest::kSpanoneScratchBytes},
                {"spanmix", zytest::kSpanmixScratchBytes},
                {"spanslow", zytest::kSpanslowScratchBytes},
                {"spangrow.exe", zytest::kSpangrowScratchBytes}};
  // spancheck checks each case's own need and skips it when short; its
  // whole run's need is its own --list's.
  for (const std::string& program : plan.programs) {
    if (program != "spancheck") continue;
    const CheckNeeds needs = check_needs_of(exe_of(plan, program));
    plan.needs[program] = needs.disk;
    plan.memory_needs[program] = needs.memory;
  }
  return run_job(plan);
}

}  // namespace

int main(int argc, char** argv) {
  // On Windows from the wide command line: a kit folder of any name.
  const std::vector<std::string> args = zyhost::program_arguments(argc, argv);
  if (args.empty()) return runner_usage("give main-job or kit");
  zyhost::take_stop_requests();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "main-job") return main_job(rest);
  if (args[0] == "kit") return kit(rest);
  return runner_usage("no front named " + args[0]);
}
