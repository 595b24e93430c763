#include "front.h"

#include <cstdlib>

#include "printed_cases.h"
#include "host/machine.h"
#include "job.h"
#include "text.h"

#ifndef ZY_SCRATCH_DIR
#define ZY_SCRATCH_DIR "d:/temp"
#endif

namespace spanrun {

namespace {

std::string windows_form(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string in(const Plan& plan, const std::string& folder, const std::string& name) {
  return folder + plan.front.separator + name;
}

std::string stem(const std::string& program) {
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0
             ? program.substr(0, program.size() - 4)
             : program;
}

}  // namespace

Front main_job_front() { return Front{Front::main_job, "main-job", "tools/main-job", '/'}; }
Front kit_front() { return Front{Front::kit, "main-job", "run-tests.cmd", '\\'}; }

std::string scratch_folder(const Plan& plan) {
  if (plan.front.kind == Front::kit) return windows_form(ZY_SCRATCH_DIR);
  return plan.tree + "/scratch";
}

std::string temp_folder(const Plan& plan) {
  if (plan.front.kind == Front::kit) return scratch_folder(plan);
  // Drive d: of a Windows tree's Wine prefix is its scratch folder;
  // natively "d:/temp" is relative: the folder d: inside the folder the
  // programs run from, the scratch folder.
  return scratch_folder(plan) + (plan.windows ? "/temp" : "/d:/temp");
}

std::string reports_folder(const Plan& plan) { return in(plan, plan.tree, "reports"); }

std::string exe_of(const Plan& plan, const std::string& program) {
  if (plan.front.kind == Front::kit) return plan.tree + "\\programs\\" + stem(program) + ".exe";
  return plan.tree + "/zy_test/" + (plan.windows ? stem(program) + ".exe" : program);
}

std::string launcher_file_folder(const Plan& plan) {
  // The real spangrow program makes its file in TMPDIR, TEMP or TMP, else
  // its current folder. Under Wine TMPDIR reaches it as it is, and TEMP and
  // TMP are the prefix's own.
  for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    if (plan.front.kind == Front::kit) return value;
    if (plan.windows && std::string(name) != "TMPDIR") {
      const char* tmpdir = std::getenv("TMPDIR");
      if (!tmpdir || std::string(tmpdir) != value) break;
    }
    return value[0] == '/' ? std::string(value) : scratch_folder(plan) + "/" + value;
  }
  if (plan.front.kind == Front::kit) return plan.tree;
  if (plan.windows) return plan.tree + "/wineprefix/drive_c/users/" + zyhost::user_name() + "/Temp";
  return scratch_folder(plan);
}

bool notes_launcher_files(const Plan& plan) { return plan.front.kind == Front::main_job; }

std::vector<std::string> scratch_file_names(const Plan& plan) {
  std::vector<std::string> names{"spanone", "spanmix", "spanslow"};
  if (plan.front.kind == Front::kit) names.push_back("spancheck");
  return names;
}

ProgramStart program_start(const Plan& plan, const std::string& program) {
  const std::string exe = exe_of(plan, program);
  if (plan.front.kind == Front::kit) return ProgramStart{{exe}, {}, plan.tree};
  if (plan.windows)
    return ProgramStart{{plan.tree + "/wine-run.sh", exe},
                        {"ZY_WINE_DRIVE_D", "ZY_WINE_NO_LIBPATH"},
                        scratch_folder(plan)};
  // stdbuf makes the programs' standard output line-buffered, as it is on a
  // terminal, so that each line reaches a pipe as it comes.
  return ProgramStart{{"stdbuf", "-oL", exe}, {}, scratch_folder(plan)};
}

std::uint64_t failing_run_bytes(const Plan& plan, const std::string& program, std::uint64_t need) {
  if (plan.windows || (program != "spanone" && program != "spanmix")) return need;
  return need * case_titles(program).size();
}

std::string short_space_message(const Plan& plan, const std::string& program, std::uint64_t need,
                                std::uint64_t free) {
  const std::string head = plan.front.name + ": " + program + " needs " + size_text(need) + " (" +
                           std::to_string(need) +
                           " bytes) free in its scratch folder, but only\n  " + size_text(free) +
                           " (" + std::to_string(free) + " bytes) is free there. ";
  if (plan.front.kind == Front::kit)
    return head + "Free some space on that drive and run\n  " + plan.front.again + " again. " +
           program + " and the programs after it were not started.\n";
  const std::string scratch = scratch_folder(plan);
  return head + "The scratch folder is " + scratch + ":\n  the programs' \"d:/temp\" is " +
         temp_folder(plan) + " on the file system that holds " + scratch +
         ".\n  Free some space there (see README.md for the need when cases fail) and run\n  " +
         plan.front.again + " again. " + program + " and the programs after it were not started.\n";
}

std::string cannot_write_message(const Plan& plan) {
  const std::string temp = temp_folder(plan);
  if (plan.front.kind == Front::kit)
    return plan.front.name + ": cannot write into " + temp +
           ". The programs make their files in \"" + ZY_SCRATCH_DIR +
           "\",\n  the folder temp of drive d:. Make drive d: and that folder writable and run\n "
           " " +
           plan.front.again + " again. No program was started.\n";
  const std::string scratch = scratch_folder(plan);
  const std::string where =
      plan.windows
          ? "the Windows programs' \"d:/temp\" is the folder temp of drive d:, which is " + scratch
          : "natively the programs' \"d:/temp\" is relative to the folder they run from, so\n"
            "  they create their files in " +
                temp;
  return plan.front.name + ": cannot write into " + temp + ". The scratch folder is " + scratch +
         ":\n  " + where + ". Make it writable (or its file system\n  writable) and run " +
         plan.front.again + " again. No program was started.\n";
}

int stopped_status(const Plan& plan, int request_status) {
  // The kit's statuses are 0, 1 and 2 only.
  return plan.front.kind == Front::kit ? 1 : request_status;
}

}  // namespace spanrun
