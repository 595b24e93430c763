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

std::vector<std::string> lines_of(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < output.size()) {
    std::size_t at = output.find('\n', from);
    std::string line = output.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return lines;
}

void add(std::string& said, const std::string& line) { said = said.empty() ? line : said + "\n" + line; }

std::string end_text(const std::string& said, const std::string& outside, const RunEnd& end) {
  const std::string& text = !said.empty() ? said : outside;
  if (text.empty()) return end.end_message;
  return end.stop_result == "error" ? end.end_message + "\n" + text : text;
}

std::vector<Case> launcher_case(const std::string& program, const std::vector<std::string>& lines,
                                const RunEnd& end) {
  bool printed_success = false;
  std::string said;
  for (const std::string& line : lines) {
    if (line == kLauncherSuccess) printed_success = true;
    if (!line.empty()) add(said, line);
  }
  Case c{program, "", ""};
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
std::vector<Case> check_cases(const std::string& program, const std::vector<std::string>& lines,
                              const RunEnd& end) {
  std::vector<Case> cases;
  std::string outside;
  bool any_failed = false, any_skipped = false;
  for (const std::string& line : lines) {
    const std::pair<const char*, const char*> verdicts[] = {
        {"ok ", "passed"}, {"FAILED ", "failed"}, {"skipped ", "skipped"}};
    bool matched = false;
    for (const auto& v : verdicts) {
      if (!starts_with(line, v.first)) continue;
      const std::string rest = line.substr(line.find_first_not_of(' ', std::strlen(v.first) - 1));
      const auto colon = rest.find(": ");
      if (colon == std::string::npos) continue;
      cases.push_back(Case{rest.substr(0, colon), v.second,
                           std::string(v.second) == "passed" ? "" : rest.substr(colon + 2)});
      any_failed = any_failed || std::string(v.second) == "failed";
      any_skipped = any_skipped || std::string(v.second) == "skipped";
      matched = true;
      break;
    }
    if (!matched && !line.empty() && !starts_with(line, "spancheck: ")) add(outside, line);
  }
  const bool ended_well = end.exited_ok || (end.exit_status == 3 && any_skipped);
  if (!ended_well && !any_failed)
    cases.push_back(Case{program, end.stop_result, end_text("", outside, end)});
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
  const std::vector<std::string> lines = lines_of(output);
  if (program == "spancheck") return check_cases(program, lines, end);
  const std::vector<std::string> titles = case_titles(program);
  if (titles.empty()) return launcher_case(program, lines, end);

  const std::string verdict = program == "spanslow" ? "ok" : "ok.";
  const std::size_t n = titles.size();
  std::vector<std::string> said(n);
  std::vector<bool> seen(n), closed(n), ok(n);
  std::string outside;
  std::size_t current = n;  // none
  for (std::string line : lines) {
    for (std::size_t k = 0; k < n; ++k) {
      if (starts_with(line, titles[k])) {
        seen[k] = true;
        current = k;
        line = line.substr(titles[k].size());
        break;
      }
    }
    if (current < n && !closed[current]) {
      if (line == verdict && said[current].empty()) closed[current] = ok[current] = true;
      else if (count_then(line, " failures")) closed[current] = true;
      else if (!line.empty()) add(said[current], line);
      continue;
    }
    if (!line.empty() && !starts_with(line, "*** ") && !count_then(line, " errors detected! Sorry!"))
      add(outside, line);
  }

  std::vector<Case> cases(n);
  bool taken = false;
  for (std::size_t k = 0; k < n; ++k) {
    Case& c = cases[k];
    c.name = titles[k];
    if (starts_with(c.name, "*** ")) c.name.erase(0, 4);
    if (c.name.size() >= 3 && c.name.compare(c.name.size() - 3, 3, "...") == 0)
      c.name.erase(c.name.size() - 3);
    if (seen[k] && closed[k]) {
      if (ok[k]) c.result = "passed";
      else {
        c.result = "failed";
        c.body = !said[k].empty() ? said[k] : outside;
        taken = true;
      }
    } else if (seen[k] && !taken) {
      c.result = end.stop_result == "skipped" ? "failed" : end.stop_result;
      c.body = end_text(said[k], outside, end);
      taken = true;
    } else if (end.exited_ok) {
      c.result = "failed";
      c.body = "not reported: the program exited 0 without printing this case";
    } else if (!taken) {
      c.result = end.stop_result;
      c.body = end_text(said[k], outside, end);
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
  return cases;
}

}  // namespace spanrun
