/*
 * Runs a whole test job from a plan: it builds, finds the library under test, clears the scratch
 * folder, runs the programs one after another and writes the summary and reports. run_job makes
 * one Job, whose record_ gathers a ProgramRecord for each program, whether it ran or not. build
 * and run_program return -1 to go on, or the job's exit status when it is over. Stop requests are
 * looked for between the steps, and each way out of run passes through finish, so that an
 * interrupted job still leaves reports naming the programs that did not run.
 */
#include "job.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/disk.h"
#include "host/files.h"
#include "host/machine.h"
#include "host/memory.h"
#include "host/process.h"
#include "host/sha256.h"
#include "host/watched_run.h"
#include "front.h"
#include "job_record.h"
#include "reports.h"
#include "scratch_files.h"
#include "text.h"

namespace spanrun {

namespace {

// The job under way: its plan, its record, and the scratch files noted.
class Job {
 public:
  explicit Job(const Plan& plan) : plan_(plan), scratch_(plan) {}

  int run();

 private:
  void say(const std::string& text) const { zyhost::write_out(text); }
  void complain(const std::string& text) const {
    zyhost::write_err(plan_.front.name + ": " + text + "\n");
  }

  bool recorded(const std::string& program) const;
  void record_program(const RunEnd& end, ProgramRecord r);
  void record_not_run(const std::string& program, const std::string& result,
                      const std::string& message);
  void record_rest_not_run(std::string first_result, std::string first_message,
                           const std::string& rest_message);

  int build();
  void find_library();
  int run_program(const std::string& program);
  int stop_on_request(const std::string& phase);
  int stop_run(const std::string& first_result, const std::string& first_message,
               const std::string& rest_message, int status);
  int finish(int status);

  // Held by reference, so the plan must outlive the Job; in run_job the Job lives only for the
  // call.
  const Plan& plan_;
  ScratchFiles scratch_;
  JobRecord record_;
  // The program under way, for a stop: its start and figures.
  std::string need_, hold_, free_;
};

// Compares names, so a program planned twice counts as recorded after its first run.
bool Job::recorded(const std::string& program) const {
  for (const ProgramRecord& r : record_.programs)
    if (r.program == program) return true;
  return false;
}

// Records a program and its cases, from its output when it ran: the cases
// take its end as RunEnd says; its result is that of its worst case.
void Job::record_program(const RunEnd& end, ProgramRecord r) {
  r.cases = read_cases(r.program, r.output, end);
  r.result = "passed";
  // Goes from the mildest result to the worst, each match replacing the one before: a program with
  // a skipped and a failed case is "failed", and one "error" case outranks both.
  for (const char* kind : {"skipped", "failed", "error"})
    for (const Case& c : r.cases)
      if (c.result == kind) r.result = kind;
  record_.programs.push_back(r);
}

// Takes the figures from need_, hold_ and free_, so the caller has to set or clear them first, or
// the record would carry those of another program.
void Job::record_not_run(const std::string& program, const std::string& result,
                         const std::string& message) {
  ProgramRecord r;
  r.program = program;
  r.secs = "0";
  r.need = need_;
  r.hold = hold_;
  r.free = free_;
  r.started = zyhost::utc_timestamp();
  r.message = message;
  record_program(RunEnd{false, -1, result, message, message}, r);
}

// Every planned program not recorded yet, as not run: the first one with
// <first result>, since that is where the run stopped, the rest skipped.
void Job::record_rest_not_run(std::string first_result, std::string first_message,
                              const std::string& rest_message) {
  for (const std::string& program : plan_.programs) {
    if (recorded(program)) continue;
    // The figures belong to the program at which the run stopped, not to those after it.
    need_ = hold_ = free_ = "";
    record_not_run(program, first_result, first_message);
    // From the second unrecorded program on, the other result holds: with a recorded and b and c
    // left, b gets the first result and c is "skipped".
    first_result = "skipped";
    first_message = rest_message;
  }
}

std::string stop_why(const zyhost::StopRequest& request) {
  std::string why = "interrupted by " + request.name;
  if (request.name == "SIGPIPE") why += " (the reader of the job's output went away)";
  return why;
}

// A stop request outside a program's run: during the build or between
// programs.
int Job::stop_on_request(const std::string& phase) {
  zyhost::StopRequest request = zyhost::stop_requested();
  // A stop that the plan already carries is used only when there is no live request.
  if (request.name.empty()) request = plan_.stopped_before;
  const std::string why = stop_why(request);
  const int status = stopped_status(plan_, request.status);
  if (phase == "build") {
    complain(why + " during the build; no program was started");
    return stop_run("error", "not run: " + why + " during the build", "not run: " + why, status);
  }
  complain(why + "; no program was running");
  return stop_run("error", "not run: " + why + " before it started", "not run: " + why, status);
}

// Stops the run: the rest as not run, scratch files removed, reports.
int Job::stop_run(const std::string& first_result, const std::string& first_message,
                  const std::string& rest_message, int status) {
  // Has to come before finish, which records whatever is left with a more general message and
  // would hide the real reason.
  record_rest_not_run(first_result, first_message, rest_message);
  scratch_.remove_all("removed scratch file");
  return finish(status);
}

// Ends the job: summary, reports. A stop request from here on only
// changes the exit status.
int Job::finish(int status) {
  const std::string why = "not run: the job ended before it";
  // After a full run or a stop every planned program is recorded already and this adds nothing; it
  // keeps any other end from leaving a program out of the reports.
  record_rest_not_run("error", why, why);
  say(summary_text(record_, plan_.front.separator));
  const std::string reports = record_.reports;
  // The first failure ends the chain, so without the folder neither report is tried, and without
  // the CSV report the XML one is not. The user is told, but the exit status stays as it was.
  if (!zyhost::make_folder(reports) ||
      !write_report(reports + plan_.front.separator + "main-job.csv", csv_report(record_)) ||
      !write_report(reports + plan_.front.separator + "main-job.xml", junit_report(record_)))
    complain("cannot write the reports into " + reports);
  const zyhost::StopRequest request = zyhost::stop_requested();
  if (!request.name.empty()) return stopped_status(plan_, request.status);
  return status;
}

// Runs the plan's steps in order and ends the job at the first one that does not exit with 0. It
// returns -1 when all steps succeeded, which run takes as leave to go on.
int Job::build() {
  if (!plan_.stopped_before.name.empty()) return stop_on_request("build");
  for (const BuildStep& step : plan_.build) {
    if (!zyhost::stop_requested().name.empty()) return stop_on_request("build");
    zyhost::WatchedCommand command;
    command.argv = step.argv;
    command.dir = plan_.source;
    std::string output;
    const zyhost::WatchedEnd end = zyhost::run_watched(command, &output);
    if (end.kind == zyhost::WatchedEnd::stopped) return stop_on_request("build");
    // The end is put into words once, for both the test below and the messages: a step named lib
    // that exits with 2 gives "the build failed (lib: exit 2)".
    std::string ended;
    switch (end.kind) {
      case zyhost::WatchedEnd::exited: ended = "exit " + std::to_string(end.number); break;
      case zyhost::WatchedEnd::killed: ended = "signal " + std::to_string(end.number); break;
      case zyhost::WatchedEnd::not_started: ended = end.why; break;
      default: ended = "stopped"; break;
    }
    if (ended == "exit 0") continue;
    complain("the build failed (" + step.name + ": " + ended + "); no program was started");
    return stop_run("error", "not run: the build failed (" + step.name + ": " + ended + ")",
                    "not run: the build failed", 1);
  }
  return -1;
}

// The library the programs load: given (the kit); natively what the
// dynamic loader finds for the first program (LD_LIBRARY_PATH included);
// else the one the tree was built with (<tree>/library-under-test.txt).
void Job::find_library() {
  std::string library = plan_.library;
  // ldd reads native programs only, so a Windows tree goes straight to the file that names its
  // library.
  if (library.empty() && !plan_.windows && !plan_.programs.empty()) {
    zyhost::ProcessRequest ldd;
    ldd.argv = {"ldd", exe_of(plan_, plan_.programs.front())};
    const zyhost::ProcessResult found = zyhost::run_process(ldd, "");
    std::size_t from = 0;
    while (library.empty() && from < found.out.size()) {
      std::size_t to = found.out.find('\n', from);
      if (to == std::string::npos) to = found.out.size();
      std::vector<std::string> fields;
      std::string field;
      // Runs one place past the line's text, so that its end closes the last field just as a blank
      // does.
      for (std::size_t i = from; i <= to; ++i) {
        if (i < to && !std::isspace(static_cast<unsigned char>(found.out[i])))
          field += found.out[i];
        else if (!field.empty())
          fields.push_back(field), field.clear();
      }
      // A matching line has the form "libzyntra-7.so => /path/libzyntra-7.so (address)", so the
      // third field is the path. The first match ends the search.
      if (fields.size() >= 3 && fields[0].rfind("libzyntra-7", 0) == 0 && fields[1] == "=>")
        library = fields[2];
      from = to + 1;
    }
  }
  if (library.empty()) {
    std::ifstream named(zyhost::as_path(plan_.tree + "/library-under-test.txt"));
    std::getline(named, library);
  }
  if (library.empty()) {
    record_.library = "not known (the tree names none)";
    return;
  }
  record_.library = library;
  record_.library_sha256 = zyhost::sha256_of_file(library);
  // An empty digest is taken to mean that the file could not be read, and the summary then says so
  // beside the name.
  if (record_.library_sha256.empty()) record_.library += " (not there)";
}

// Free space where the folder is, or will be (a Wine prefix is made on
// first use).
std::uint64_t free_where(std::string folder) {
  std::error_code error;
  // Climbs to the nearest folder that exists: with only /a there, /a/b/c becomes /a/b and then /a.
  // At the root the slash is kept and the climb ends, and a name without a separator is measured
  // as it stands.
  while (!std::filesystem::is_directory(zyhost::as_path(folder), error)) {
    const auto at = folder.find_last_of("/\\");
    if (at == std::string::npos) break;
    folder.erase(at == 0 ? 1 : at);
    if (at == 0) break;
  }
  return zyhost::free_bytes(folder);
}

// The line before a program that checks each case's own need: what its
// largest case needs of disk and memory, against what is free.
std::string own_needs_line(const std::string& program, const std::string& dir, std::uint64_t need,
                           std::uint64_t memory, std::uint64_t free) {
  const std::string head = "== " + program + ": ";
  const std::string there = size_text(free) + " free in " + dir;
  // Two zeros are how CheckNeeds says "not known", so they must not be printed as a need of
  // nothing.
  if (need == 0 && memory == 0)
    return head + "its needs are not known (its --list gives none); " + there + "\n";
  return head + "needs " + size_text(need) + " free in " + dir + " and " + size_text(memory) +
         " of memory, " + size_text(free) + " free there and " +
         size_text(zyhost::available_memory_bytes()) +
         " of memory; a case short of either is skipped\n";
}

// Runs one planned program; -1 to go on with the next, else the job's end.
int Job::run_program(const std::string& program) {
  // Cleared before the first return, so that a program that is not built is not recorded with the
  // figures of the one before it.
  need_ = hold_ = free_ = "";
  const std::string exe = exe_of(plan_, program);
  if (zyhost::file_length(exe) < 0) {
    // A missing program is an error of its own and does not end the job; the next one still gets
    // its turn.
    record_not_run(program, "error", "not built: " + exe + " is missing");
    return -1;
  }
  const ProgramStart start = program_start(plan_, program);
  // Space is measured where the program will write, and the launcher's file may be on another file
  // system than the temp folder.
  const std::string dir =
      program == "spangrow.exe" ? launcher_file_folder(plan_) : temp_folder(plan_);
  const auto need_at = plan_.needs.find(program);
  // A program without a listed need gets 0 and so can never be held back for lack of space.
  const std::uint64_t need = need_at == plan_.needs.end() ? 0 : need_at->second;
  const std::uint64_t hold = failing_run_bytes(plan_, program, need);
  const std::uint64_t free = free_where(dir);
  const auto memory_at = plan_.memory_needs.find(program);
  // Being listed in memory_needs marks a program that skips cases by itself when space is short,
  // so neither space rule below applies to it.
  const bool checks_own_needs = memory_at != plan_.memory_needs.end();
  need_ = std::to_string(need);
  hold_ = std::to_string(hold);
  free_ = std::to_string(free);
  if (checks_own_needs)
    say(own_needs_line(program, dir, need, memory_at->second, free));
  else
    say("== " + program + ": needs " + size_text(need) + " free in " + dir +
        (hold > need ? " (a failing run can hold " + size_text(hold) + ")" : "") + ", " +
        size_text(free) + " free there\n");
  // With a need of 4 GB and a hold of 40 GB, 3 GB free ends the job here, 10 GB lets the program
  // run but stops it at its first failed case, and 50 GB sets no condition.
  if (free < need && !checks_own_needs) {
    zyhost::write_err(short_space_message(plan_, program, need, free));
    record_not_run(program, "error",
                   "not started: needs " + size_text(need) + " free in " + dir + ", " +
                       size_text(free) + " there");
    const std::string rest = "not run: not enough free space for " + program;
    // This program is already recorded as the error, so those after it are all "skipped", the
    // first one included.
    record_rest_not_run("skipped", rest, rest);
    return finish(1);
  }
  zyhost::WatchedCommand command;
  command.argv = start.argv;
  command.env_unset = start.env_unset;
  command.dir = start.dir;
  command.time_limit = static_cast<unsigned>(std::strtoul(plan_.time_limit.c_str(), nullptr, 10));
  if (free < hold && !checks_own_needs) {
    say("== " + program + ": less than " + size_text(hold) +
        " free: stopped after its first failed case\n");
    // Matches a line made of digits and exactly " failures", such as "1 failures", with or without
    // a carriage return; a line with more text after the word does not count.
    command.stop_after = [](const std::string& line) {
      std::size_t i = 0;
      while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
      const std::string rest = line.substr(i);
      return i > 0 && (rest == " failures" || rest == " failures\r");
    };
  }
  // A request while the job was getting here: the program does not start.
  if (!zyhost::stop_requested().name.empty()) return stop_on_request("between");
  // The notes before and after must enclose the run, since the launcher's files are told by what
  // the run added to the folder.
  if (program == "spangrow.exe" && notes_launcher_files(plan_))
    scratch_.note_launcher_files_before();
  ProgramRecord r;
  r.program = program;
  r.started = zyhost::utc_timestamp();
  r.need = need_;
  r.hold = hold_;
  r.free = free_;
  const zyhost::WatchedEnd end = zyhost::run_watched(command, &r.output);
  r.secs = seconds_text(end.seconds);
  // Points into end, which lives until this function returns and so outlasts both uses below. It
  // is null when lines may arrive in blocks, as their arrival then says nothing about the time of
  // a case.
  const auto* arrivals = lines_come_as_written(plan_, program) ? &end.arrivals : nullptr;
  // A line the program left unfinished is ended, so that the next starts
  // on a line of its own.
  if (!r.output.empty() && r.output.back() != '\n') say("\n");
  // Done before the test for a stop, because stop_run removes the scratch files and needs the
  // launcher's noted by then.
  if (program == "spangrow.exe" && notes_launcher_files(plan_))
    scratch_.note_launcher_files_after();
  if (end.kind == zyhost::WatchedEnd::stopped) {
    const zyhost::StopRequest request = zyhost::stop_requested();
    const std::string why = stop_why(request);
    complain(why + "; stopped " + program);
    r.message = why + " after " + r.secs + " s";
    record_program(RunEnd{false, -1, "error", r.message, "not run: " + why, end.seconds, arrivals}, r);
    // The interrupted program has just been recorded as the error, so the rest get "skipped" from
    // the first one on.
    return stop_run("skipped", "not run: " + why, "not run: " + why,
                    stopped_status(plan_, request.status));
  }
  const std::string left = temp_folder(plan_) + plan_.front.separator +
                           (program == "spangrow.exe" ? "spangrow" : program) + ".zy";
  // A negative length means that there is no such file. A file that is there is only reported
  // here, not removed.
  if (zyhost::file_length(left) >= 0)
    complain(program + " left " + left + " (" + std::to_string(zyhost::file_length(left)) +
             " bytes); the next run of " + plan_.front.again + " removes it");
  // These hold for a program that ended by itself. The time limit and the stop line replace
  // not_run, a failed start replaces stop_result, and exit_status stays -1 unless the program
  // exited, so only a real exit with 0 counts as a good end.
  std::string not_run = "not run: " + program + " ended before this case";
  std::string stop_result = "failed";
  long long exit_status = -1;
  switch (end.kind) {
    case zyhost::WatchedEnd::exited:
      exit_status = end.number;
      // Printed as unsigned, because Windows statuses can have the top bit set: -1073741819 reads
      // as 3221225477, the usual decimal form of 0xC0000005.
      r.status = std::to_string(static_cast<unsigned>(end.number));
      r.message = "exit status " + r.status + ", wall time " + r.secs + " s";
      break;
    case zyhost::WatchedEnd::killed: {
      // The status a shell would show: signal 11 gives 139.
      r.status = std::to_string(128 + end.number);
      r.signal = zyhost::signal_name(end.number);
      r.message = "killed by signal " + std::to_string(end.number) + " (" + r.signal +
                  "), shell status " + r.status + ", wall time " + r.secs + " s";
      break;
    }
    case zyhost::WatchedEnd::time_limit:
      r.message =
          "stopped at the time limit of " + plan_.time_limit + " s, wall time " + r.secs + " s";
      not_run = "not run: " + program + " was stopped at the time limit";
      break;
    case zyhost::WatchedEnd::stop_line:
      r.message = "stopped after its first failed case (a failing run can hold " + size_text(hold) +
                  ", " + size_text(free) + " was free), wall time " + r.secs + " s";
      not_run = "not run: " + program +
                " was stopped after its first failed case: a failing run can hold " +
                size_text(hold) + ", " + size_text(free) + " was free";
      break;
    // A stop has returned above, so what comes here is a program that could not be started; it is
    // an error, not a failure.
    default:
      r.message = "not started: " + end.why;
      stop_result = "error";
      complain(r.message);
      break;
  }
  record_program(
      RunEnd{exit_status == 0, exit_status, stop_result, r.message, not_run, end.seconds, arrivals},
      r);
  // A failed program does not end the job; run derives the exit status from all the records at the
  // end.
  return -1;
}

int Job::run() {
  // The names and the reports folder are set before anything can end the job, because finish needs
  // them even when the build fails.
  record_.name = plan_.front.name;
  record_.suite = reports_suite(plan_);
  record_.tree = plan_.tree;
  record_.reports = reports_folder(plan_);
  // A report of an earlier run must not stand for this one.
  zyhost::remove_file(record_.reports + plan_.front.separator + "main-job.xml");
  zyhost::remove_file(record_.reports + plan_.front.separator + "main-job.csv");
  record_.host = zyhost::host_name();
  record_.started = zyhost::utc_timestamp();
  // Stands in the reports when the job ends during the build, before find_library has run.
  record_.library = "not known yet";
  // A plan that is already stopped goes into build even without steps, since build turns that stop
  // into the job's end.
  if (!plan_.build.empty() || !plan_.stopped_before.name.empty()) {
    const int ended = build();
    if (ended >= 0) return ended;
  }
  // Comes after the build, since ldd has to read a program that the build may only just have made.
  find_library();
  say("== tree " + plan_.tree + "; library " + record_.library +
      (record_.library_sha256.empty() ? "" : ", sha256 " + record_.library_sha256) + "\n");
  const std::string temp = temp_folder(plan_);
  // The result is not looked at here: can_write_into below decides whether the folder can be used.
  zyhost::make_folder(temp);
  // Files an earlier run left (spanslow keeps its file when it fails): each
  // program replaces its own, and they would count against the free space.
  scratch_.remove_all("removing a file left by an earlier run:");
  if (!zyhost::stop_requested().name.empty()) return stop_on_request("between");
  // A scratch folder the programs cannot write makes every case fail at its
  // create, which says nothing of where "d:/temp" is: stop first.
  if (!zyhost::can_write_into(temp)) {
    zyhost::write_err(cannot_write_message(plan_));
    const std::string why = "not run: cannot write into " + temp;
    return stop_run("error", why, why, 1);
  }
  for (const std::string& program : plan_.programs) {
    if (!zyhost::stop_requested().name.empty()) return stop_on_request("between");
    const int ended = run_program(program);
    if (ended >= 0) return ended;
  }
  // Catches a request that came after the last program ended, so that the job reports the
  // interruption and does not return the status of a full run.
  if (!zyhost::stop_requested().name.empty()) return stop_on_request("between");
  return finish(all_passed(record_) ? 0 : 1);
}

}  // namespace

int run_job(const Plan& plan) { return Job(plan).run(); }

}  // namespace spanrun
