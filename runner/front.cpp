/*
 * Turns a plan into the paths, start commands and user messages of its front, the main job or the
 * kit. Nearly all of it branches on plan.front.kind first and then, for the main job, on
 * plan.windows, which tells a Windows tree from a native one. The other paths build on
 * scratch_folder and temp_folder, so the messages name the same folders that the programs are
 * started in and write to. No state is kept: environment variables and the suite file are read
 * again at each call.
 */
#include "front.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "printed_cases.h"
#include "host/files.h"
#include "host/machine.h"
#include "host/process.h"
#include "text.h"

#ifndef ZY_SCRATCH_DIR
// A build may define another folder, but it has to start with a drive letter and a colon, since
// cannot_write_message takes the first two characters of the kit's temp folder as the drive.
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

// Lets exe_of add ".exe" without doubling it: "spangrow.exe" and "spanone" become "spangrow.exe"
// and "spanone.exe".
std::string stem(const std::string& program) {
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0
             ? program.substr(0, program.size() - 4)
             : program;
}

}  // namespace

// In both fronts the second value opens the messages, the third is the command the user is told to
// run again, and the last joins paths.
Front main_job_front() { return Front{Front::main_job, "main-job", "tools/main-job", '/'}; }
Front kit_front() { return Front{Front::kit, "run-tests", "run-tests.cmd", '\\'}; }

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
    // An unset and an empty variable are treated alike: the next name is tried.
    const std::string value = zyhost::own_env(name);
    if (value.empty()) continue;
    if (plan.front.kind == Front::kit) return value;
    // In a Windows tree a value under TEMP or TMP ends the search, and the prefix's own Temp
    // folder below is the answer.
    if (plan.windows && std::string(name) != "TMPDIR" && zyhost::own_env("TMPDIR") != value) break;
    // A relative value is resolved from the scratch folder, because program_start runs the main
    // job's programs there.
    return value[0] == '/' ? value : scratch_folder(plan) + "/" + value;
  }
  if (plan.front.kind == Front::kit) return plan.tree;
  if (plan.windows) return plan.tree + "/wineprefix/drive_c/users/" + zyhost::user_name() + "/Temp";
  return scratch_folder(plan);
}

std::string reports_suite(const Plan& plan) {
  if (plan.front.kind == Front::kit) return "kit";
  std::ifstream named(zyhost::as_path(plan.tree + "/reports-suite.txt"));
  std::string suite;
  // When the file is missing the read leaves the name empty, and the platform's name is used. A
  // carriage return at the end of the line fails the letter check and has the same effect.
  std::getline(named, suite);
  if (!suite.empty() && suite.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos)
    return suite;
  return plan.windows ? "windows" : "native";
}

bool lines_come_as_written(const Plan& plan, const std::string& program) {
  return !plan.windows || program == "spancheck";
}

bool notes_launcher_files(const Plan& plan) { return plan.front.kind == Front::main_job; }

std::vector<std::string> scratch_file_names(const Plan& plan) {
  std::vector<std::string> names{"spanone", "spanmix", "spanslow"};
  if (plan.front.kind == Front::kit) names.push_back("spancheck");
  return names;
}

ProgramStart program_start(const Plan& plan, const std::string& program) {
  const std::string exe = exe_of(plan, program);
  // The kit's programs may run from the tree itself, since their scratch path names a drive.
  // Native ones must run in the scratch folder, or their relative "d:/temp" would lie somewhere
  // other than temp_folder says.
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
  // One file for each case: a need of 100 MB and 12 case titles make 1.2 GB.
  return need * case_titles(program).size();
}

std::string short_space_message(const Plan& plan, const std::string& program, std::uint64_t need,
                                std::uint64_t free) {
  // Gives each size twice, rounded and in bytes, because a need and a free space that differ by
  // little can round to the same text.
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

namespace {

// The kit on a machine without the programs' drive: a folder of another
// drive stands in for it (subst, for this session of the user).
std::string no_drive_message(const Plan& plan, const std::string& temp, const std::string& drive) {
  // The largest single need, not the sum of them. Programs without a known need are passed over,
  // and if none is known the message says "0 KB".
  std::uint64_t need = 0;
  for (const std::string& program : plan.programs) {
    const auto at = plan.needs.find(program);
    if (at != plan.needs.end() && at->second > need) need = at->second;
  }
  return plan.front.name + ": cannot write into " + temp + ": there is no drive " + drive +
         " on this machine.\n  The programs make their files in \"" + ZY_SCRATCH_DIR +
         "\". A folder on another drive with " + size_text(need) +
         " free\n  can stand in for drive " + drive + ", for instance:\n    mkdir C:\\zyntra-d\n    subst " +
         drive + " C:\\zyntra-d\n  then run " + plan.front.again + " again in the same command prompt; \"subst " +
         drive + " /d\" removes\n  the drive afterwards. No program was started.\n";
}

}  // namespace

std::string cannot_write_message(const Plan& plan) {
  const std::string temp = temp_folder(plan);
  if (plan.front.kind == Front::kit) {
    // The temp folder has backslashes here, as in "d:\temp", and its first two characters are the
    // drive.
    const std::string drive = temp.substr(0, 2);
    std::error_code error;
    // The backslash makes this the root of the drive; "d:" alone would mean the current folder on
    // it. An error in the check counts as no drive, so the advice about subst is given then too.
    if (!std::filesystem::is_directory(zyhost::as_path(drive + "\\"), error))
      return no_drive_message(plan, temp, drive);
    return plan.front.name + ": cannot write into " + temp +
           ". The programs make their files in \"" + ZY_SCRATCH_DIR +
           "\",\n  the folder temp of drive d:. Make that folder writable and run\n  " +
           plan.front.again + " again. No program was started.\n";
  }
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
