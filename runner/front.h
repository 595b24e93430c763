// What differs between the job's two fronts: the main job (tools/main-job,
// natively, a Windows tree under Wine included) and the run kit
// (run-tests.cmd on a Windows machine): where the programs and their
// scratch files are, how a program is started, and the words of the
// messages that tell the user what to do.
#ifndef ZY_RUNNER_FRONT_H
#define ZY_RUNNER_FRONT_H

#include <cstdint>
#include <string>
#include <vector>

#include "plan.h"

namespace spanrun {

Front main_job_front();
Front kit_front();

// The programs' scratch folder as the user knows it, and the folder their
// "d:/temp" is.
std::string scratch_folder(const Plan& plan);
std::string temp_folder(const Plan& plan);
std::string reports_folder(const Plan& plan);
std::string exe_of(const Plan& plan, const std::string& program);
// Where the launcher's real program makes its files, spangrow-<n>.zy.
std::string launcher_file_folder(const Plan& plan);
// The reports' suite: "kit", or the tree's own name of its platform and
// library (<tree>/reports-suite.txt: native, windows, external-native,
// external-windows), else, and for a name that is not lower-case letters
// and '-', its platform's.
std::string reports_suite(const Plan& plan);

// Whether the program's output comes line by line as it writes it (the
// native programs through stdbuf; spancheck, which flushes every line), so
// that its cases' own times can be told from when their lines came.
bool lines_come_as_written(const Plan& plan, const std::string& program);

// Whether the job notes the launcher's files to remove them on a stop.
bool notes_launcher_files(const Plan& plan);
// The scratch files' names, each <name>.zy in the temp folder.
std::vector<std::string> scratch_file_names(const Plan& plan);

struct ProgramStart {
  std::vector<std::string> argv;
  std::vector<std::string> env_unset;
  std::string dir;
};
ProgramStart program_start(const Plan& plan, const std::string& program);

// What a failing run can hold: natively a failing case of spanone or
// spanmix keeps its file open after its removal, so each of their cases
// can hold one (spanslow stops at its first failure); on Windows the next
// case's create truncates that same file.
std::uint64_t failing_run_bytes(const Plan& plan, const std::string& program, std::uint64_t need);

// The messages that stop the job before a program.
std::string short_space_message(const Plan& plan, const std::string& program, std::uint64_t need,
                                std::uint64_t free);
std::string cannot_write_message(const Plan& plan);

// The exit status of a job that a stop request with this status ended.
int stopped_status(const Plan& plan, int request_status);

}  // namespace spanrun

#endif
