// The run's record, kept in files of its work folder between the runner's
// steps (each step is one start of this tool):
//   job.txt        start time, host, kit folder, library, its sha256, the
//                  scratch folder, the time limit, the reports folder (one a
//                  line)
//   planned.txt    the programs to run, one a line, in run order
//   programs.txt   one line per program recorded, in run order
//   <prog>.cases   one line per case; <prog>.out what it printed
//   stopped        there when the run stops before its planned end
#ifndef ZY_RUNKIT_JOB_H
#define ZY_RUNKIT_JOB_H

#include <string>
#include <vector>

#include "cases.h"

namespace spankit {

struct JobInfo {
  std::string started, host, tree, library, library_sha256, scratch, time_limit, reports;
};

// One program's line, with the fields of the main job's record.
struct ProgramRecord {
  std::string program, result, status, signal, secs, need, hold, free, started, message;
};

class Job {
 public:
  explicit Job(std::string work) : work_(std::move(work)) {}

  const std::string& work() const { return work_; }
  std::string path(const std::string& name) const { return work_ + "\\" + name; }

  void save_info(const JobInfo& info) const;
  JobInfo info() const;
  void save_planned(const std::vector<std::string>& programs) const;
  std::vector<std::string> planned() const;

  std::vector<ProgramRecord> programs() const;
  bool recorded(const std::string& program) const;
  // Reads the cases from the program's output (none when it did not run),
  // gives the program the result of its worst case and records both.
  void record(ProgramRecord record, const std::vector<Case>& cases) const;
  std::vector<Case> cases(const std::string& program) const;
  std::string output(const std::string& program) const;

  // A program that did not run: its first case gets <result>, the rest are
  // skipped, all with <message>.
  void record_not_run(const std::string& program, const std::string& result,
                      const std::string& message, const std::string& need = "",
                      const std::string& free = "") const;
  // Every planned program not recorded yet: the first with <first result>
  // and <first message>, since that is where the run stopped, the rest
  // skipped with <rest message>.
  void record_rest_not_run(const std::string& first_result, const std::string& first_message,
                           const std::string& rest_message) const;

  void mark_stopped() const;
  bool stopped() const;

 private:
  std::string work_;
};

std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& text);
bool append_file(const std::string& path, const std::string& text);

}  // namespace spankit

#endif
