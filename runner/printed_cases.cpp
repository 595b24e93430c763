#include "printed_cases.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <utility>

namespace spanrun {

namespace {

// The line the launcher's real program prints when it passed.
const char kLauncherSuccess[] = "spangrow: 5 records grown and read back";

bool starts_with(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// "^[0-9]+ <tail>$"
bool count_then(const std::string& line, const std::string& tail) {
  std::size_t i = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  return i > 0 && line.compare(i, std::string::npos, tail) == 0;
}

// A line of the output without its line end, and where it lies: its
// first byte and the byte after its line end.
struct Line {
  std::string text;
  std::size_t start, end;
};

std::vector<Line> lines_of(const std::string& output) {
  std::vector<Line> lines;
  std::size_t from = 0;
  while (from < output.size()) {
    std::size_t at = output.find('\n', from);
    std::string line = output.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t end = at == std::string::npos ? output.size() : at + 1;
    lines.push_back(Line{line, from, end});
    from = end;
  }
  return lines;
}

// When the first n bytes of the output had come: 0 for none, the program's
// end for more than came.
double arrived_by(const RunEnd& end, std::size_t n) {
  if (n == 0 || !end.arrivals) return 0;
  for (const auto& arrival : *end.arrivals)
    if (arrival.first >= n) return arrival.second;
  return end.wall_seconds;
}

double between(double from, double to) { return to > from ? to - from : 0; }

// Where the output came in blocks, each case that ran takes the program's
// time.
void program_time_where_unknown(std::vector<Case>& cases, const RunEnd& end) {
  if (end.arrivals) return;
  for (Case& c : cases) c.seconds = c.result == "skipped" ? 0 : end.wall_seconds;
}

void add(std::string& said, const std::string& line) { said = said.empty() ? line : said + "\n" + line; }

std::string end_text(const std::string& said, const std::string& outside, const RunEnd& end) {
  const std::string& text = !said.empty() ? said : outside;
  if (text.empty()) return end.end_message;
  return end.stop_result == "error" ? end.end_message + "\n" + text : text;
}

// Its one case is its whole run, and takes the program's time.
std::vector<Case> launcher_case(const std::string& program, const std::vector<Line>& lines,
                                const RunEnd& end) {
  bool printed_success = false;
  std::string said;
  for (const Line& line : lines) {
    if (line.text == kLauncherSuccess) printed_success = true;
    if (!line.text.empty()) add(said, line.text);
  }
  Case c{program, "", "", end.wall_seconds};
  if (end.exited_ok && printed_success) c.result = "passed";
  else if (end.exited_ok) {
    c.result = "failed";
    c.body = std::string("exited 0 without printing \"") + kLauncherSuccess + "\"";
  } else {
    c.result = end.stop_result;
    c.body = end_text(said, "", end);
  }
  return {c};
}

// spancheck prints one line per case: "ok      NAME: ...", "FAILED  NAME:
// ..." or "skipped NAME: ..."; a run that ends badly without a FAILED line
// gets one more case, named after the program, with its end, failed. It
// ended well when it exited 0, or 3 (none failed, some skipped) with a
// skipped line to show for it: 3 without one is no pass.
std::vector<Case> check_cases(const std::string& program, const std::vector<Line>& lines,
                              const RunEnd& end) {
  std::vector<Case> cases;
  std::string outside;
  bool any_failed = false, any_skipped = false;
  std::size_t last_end = 0;
  for (const Line& l : lines) {
    const std::string& line = l.text;
    const std::pair<const char*, const char*> verdicts[] = {
        {"ok ", "passed"}, {"FAILED ", "failed"}, {"skipped ", "skipped"}};
    bool matched = false;
    for (const auto& v : verdicts) {
      if (!starts_with(line, v.first)) continue;
      const std::string rest = line.substr(line.find_first_not_of(' ', std::strlen(v.first) - 1));
      const auto colon = rest.find(": ");
      if (colon == std::string::npos) continue;
      cases.push_back(Case{rest.substr(0, colon), v.second,
                           std::string(v.second) == "passed" ? "" : rest.substr(colon + 2),
                           between(arrived_by(end, l.start), arrived_by(end, l.end))});
      last_end = l.end;
      any_failed = any_failed || std::string(v.second) == "failed";
      any_skipped = any_skipped || std::string(v.second) == "skipped";
      matched = true;
      break;
    }
    if (!matched && !line.empty() && !starts_with(line, "spancheck: ")) add(outside, line);
  }
  const bool ended_well = end.exited_ok || (end.exit_status == 3 && any_skipped);
  if (!ended_well && !any_failed)
    cases.push_back(Case{program, end.stop_result, end_text("", outside, end),
                         between(arrived_by(end, last_end), end.wall_seconds)});
  program_time_where_unknown(cases, end);
  return cases;
}

}  // namespace

std::vector<std::string> case_titles(const std::string& program) {
  std::vector<std::string> titles;
  for (const char* format : {"1", "2"}) {
    const std::string f = format;
    if (program == "spanone") {
      titles.push_back("*** testing format " + f + " file with byte variable with > 2**32 values...");
    } else if (program == "spanmix") {
      titles.push_back("*** testing format " + f + " with a variable with 2**32 values...");
      titles.push_back("*** testing format " + f + " with a byte variable with > 2**32 values...");
      titles.push_back("*** testing format " + f + " with a short variable with > 2**32 values...");
    }
  }
  if (program == "spanslow") {
    titles.push_back("*** Creating large file d:/temp/spanslow.zy...");
    titles.push_back("*** Reading large file d:/temp/spanslow.zy...");
  }
  return titles;
}

std::vector<Case> read_cases(const std::string& program, const std::string& output,
                             const RunEnd& end) {
  const std::vector<Line> lines = lines_of(output);
  if (program == "spancheck") return check_cases(program, lines, end);
  const std::vector<std::string> titles = case_titles(program);
  if (titles.empty()) return launcher_case(program, lines, end);

  const std::string verdict = program == "spanslow" ? "ok" : "ok.";
  const std::size_t n = titles.size();
  std::vector<std::string> said(n);
  std::vector<bool> seen(n), closed(n), ok(n);
  // Where each case began (the line of its progress text) and ended (the
  // end of the line that closed it).
  std::vector<std::size_t> began(n), ended(n);
  std::string outside;
  std::size_t current = n;  // none
  for (const Line& l : lines) {
    std::string line = l.text;
    for (std::size_t k = 0; k < n; ++k) {
      if (starts_with(line, titles[k])) {
        seen[k] = true;
        began[k] = l.start;
        current = k;
        line = line.substr(titles[k].size());
        break;
      }
    }
    if (current < n && !closed[current]) {
      if (line == verdict && said[current].empty()) closed[current] = ok[current] = true;
      else if (count_then(line, " failures")) closed[current] = true;
      else if (!line.empty()) add(said[current], line);
      if (closed[current]) ended[current] = l.end;
      continue;
    }
    if (!line.empty() && !starts_with(line, "*** ") && !count_then(line, " errors detected! Sorry!"))
      add(outside, line);
  }

  std::vector<Case> cases(n);
  bool taken = false;
  double last_end = 0;  // when the last case that ended had ended
  for (std::size_t k = 0; k < n; ++k) {
    Case& c = cases[k];
    c.name = titles[k];
    if (starts_with(c.name, "*** ")) c.name.erase(0, 4);
    if (c.name.size() >= 3 && c.name.compare(c.name.size() - 3, 3, "...") == 0)
      c.name.erase(c.name.size() - 3);
    if (seen[k] && closed[k]) {
      last_end = arrived_by(end, ended[k]);
      c.seconds = between(arrived_by(end, began[k]), last_end);
      if (ok[k]) c.result = "passed";
      else {
        c.result = "failed";
        c.body = !said[k].empty() ? said[k] : outside;
        taken = true;
      }
    } else if (seen[k] && !taken) {
      c.result = end.stop_result == "skipped" ? "failed" : end.stop_result;
      c.body = end_text(said[k], outside, end);
      c.seconds = between(arrived_by(end, began[k]), end.wall_seconds);
      taken = true;
    } else if (end.exited_ok) {
      c.result = "failed";
      c.body = "not reported: the program exited 0 without printing this case";
    } else if (!taken) {
      c.result = end.stop_result;
      c.body = end_text(said[k], outside, end);
      c.seconds = between(last_end, end.wall_seconds);
      taken = true;
    } else {
      c.result = "skipped";
      c.body = end.not_run;
    }
  }
  if (!end.exited_ok && !taken) {
    cases[n - 1].result = "failed";
    cases[n - 1].body = end.end_message + " after this case passed";
  }
  program_time_where_unknown(cases, end);
  return cases;
}

}  // namespace spanrun
