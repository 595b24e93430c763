/*
 * Turns the run's record into text files and back, keeping nothing in memory but the folder's
 * path: each query reads its file again, so one process sees what an earlier one wrote. Every
 * program's line goes through record(), which stores the cases, derives the result from them and
 * appends to programs.txt; the two functions for programs that did not run end there too. Bodies
 * and messages have their line ends swapped out on writing and restored on reading, since lines()
 * would otherwise split one record into several.
 */
#include "job.h"

#include <cstdio>
#include <ctime>

#include "text.h"

namespace spankit {

namespace {

// Line ends inside a field travel as record separators.
std::string flatten(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\036';
  return text;
}

std::string unflatten(std::string text) {
  for (char& c : text)
    if (c == '\036') c = '\n';
  return text;
}

// Empty lines are kept, because job.txt is read by position; a final line end adds no entry, so
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type from = 0;
  while (from < text.size()) {
    const auto at = text.find('\n', from);
    out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
  return text;
}

}  // namespace

// A file that cannot be opened reads as empty text, so programs() is simply empty before the first
// record.
std::string read_file(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

static bool put(const std::string& path, const std::string& text, const char* mode) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first so that the file is closed even after a short write; it also flushes, so
  // its failure counts as a failed write.
  return std::fclose(f) == 0 && written;
}

bool write_file(const std::string& path, const std::string& text) { return put(path, text, "wb"); }
bool append_file(const std::string& path, const std::string& text) { return put(path, text, "ab"); }

void Job::save_info(const JobInfo& i) const {
  write_file(path("job.txt"), i.started + "\n" + i.host + "\n" + i.tree + "\n" + i.library + "\n" +
                                  i.library_sha256 + "\n" + i.scratch + "\n" + i.time_limit + "\n" +
                                  i.reports + "\n");
}

JobInfo Job::info() const {
  std::vector<std::string> l = lines(read_file(path("job.txt")));
  // Missing lines become empty strings, which keeps the eight indexes below valid.
  l.resize(8);
  return JobInfo{l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]};
}

void Job::save_planned(const std::vector<std::string>& programs) const {
  std::string text;
  for (const std::string& p : programs) text += p + "\r\n";
  write_file(path("planned.txt"), text);
}

std::vector<std::string> Job::planned() const {
  std::vector<std::string> out;
  for (std::string line : lines(read_file(path("planned.txt")))) {
    // The file is read in binary mode, so the '\r' that save_planned wrote is still there and
    // would spoil comparisons with program names.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

std::vector<ProgramRecord> Job::programs() const {
  std::vector<ProgramRecord> out;
  for (const std::string& line : lines(read_file(path("programs.txt")))) {
    std::vector<std::string> f = split_fields(line);
    f.resize(10);
    out.push_back(ProgramRecord{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], unflatten(f[9])});
  }
  return out;
}

bool Job::recorded(const std::string& program) const {
  for (const ProgramRecord& r : programs())
    if (r.program == program) return true;
  return false;
}

void Job::record(ProgramRecord r, const std::vector<Case>& cases) const {
  std::string text;
  bool any[4] = {false, false, false, false};
  const char* kinds[4] = {"passed", "skipped", "failed", "error"};
  for (const Case& c : cases) {
    text += join_fields({c.name, c.result, flatten(c.body)}) + "\n";
    for (int k = 0; k < 4; ++k) any[k] = any[k] || c.result == kinds[k];
  }
  write_file(path(r.program + ".cases"), text);
  // The program's result: that of its worst case.
  r.result = "passed";
  // The kinds run from best to worst and the last hit wins: passed, failed and skipped cases give
  // "skipped" at k = 1, then "failed" at k = 2. Without cases the result stays "passed".
  for (int k = 1; k < 4; ++k)
    if (any[k]) r.result = kinds[k];
  // Appending does not replace an earlier line, so callers check recorded() first.
  append_file(path("programs.txt"),
              join_fields({r.program, r.result, r.status, r.signal, r.secs, r.need, r.hold, r.free,
                           r.started, flatten(r.message)}) + "\n");
}

std::vector<Case> Job::cases(const std::string& program) const {
  std::vector<Case> out;
  for (const std::string& line : lines(read_file(path(program + ".cases")))) {
    std::vector<std::string> f = split_fields(line);
    f.resize(3);
    out.push_back(Case{f[0], f[1], unflatten(f[2])});
  }
  return out;
}

std::string Job::output(const std::string& program) const { return read_file(path(program + ".out")); }

void Job::record_not_run(const std::string& program, const std::string& result,
                         const std::string& message, const std::string& need,
                         const std::string& free) const {
  // Output left from before must not be shown for a program that never ran.
  std::remove(path(program + ".out").c_str());
  RunEnd end{false, result, message, message};
  record(ProgramRecord{program, "", "", "", "0", need, need, free, utc_now(), message},
         read_cases(program, "", end));
}

void Job::record_rest_not_run(const std::string& first_result, const std::string& first_message,
                              const std::string& rest_message) const {
  std::string result = first_result, message = first_message;
  for (const std::string& program : planned()) {
    // With A, B and C planned and A recorded, B takes the first result and C is "skipped".
    if (recorded(program)) continue;
    record_not_run(program, result, message);
    result = "skipped";
    message = rest_message;
  }
}

void Job::mark_stopped() const { write_file(path("stopped"), "stopped\n"); }
bool Job::stopped() const {
  std::FILE* f = std::fopen(path("stopped").c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace spankit
