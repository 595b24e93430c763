/*
 * Turns the captured output of a failed test program into notes that name the library call behind
 * each reported line tag. For spanone and spanmix, failed_cases finds the failing cases in stdout,
 * explain_reports pairs them in order with the report lines of stderr, and call_of looks each tag
 * up in that case's steps. For spanslow, the tag comes from its error line and statuses_of works
 * back from the printed text to the status; wrong-value lines are explained from stdout.
 */
#include "support/programs/failure_notes.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace zytest {
namespace {

// Windows text streams end lines in "\r\n". A "\r" left in place would keep "failures$" from
// matching and would become part of the status text that statuses_of compares exactly.
std::string without_carriage_returns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The cases, in run order, whose verdict is a failure count.
std::vector<size_t> failed_cases(const SpanProgram& program, const std::string& out) {
  std::vector<size_t> failed;
  size_t at = 0;
  for (size_t i = 0; i < program.progress.size(); ++i) {
    // The search resumes behind the previous match, so the cases are found in run order. A missing
    // progress text means the run stopped there, and no later case is looked for.
    const size_t found = out.find(program.progress[i], at);
    if (found == std::string::npos) break;
    at = found + program.progress[i].size();
    // Only the rest of the progress line is tested: "1 failures" matches, "ok." does not. With no
    // '\n' left, npos - at is still large enough for substr to take everything to the end.
    if (std::regex_search(out.substr(at, out.find('\n', at) - at), std::regex("^[0-9]+ failures$"))) {
      failed.push_back(i);
    }
  }
  return failed;
}

// The call behind `tag` in one test function, with its place among the
// function's calls; "" when the function has no such tag.
std::string call_of(const TestFunction& steps, int tag) {
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& s = steps[k];
    if (s.compare_tag == tag) {
      // The program compares only after the call returned ZY_OK.
      return "the value that " + s.op + " (line " + std::to_string(s.tag) +
             ") read back with ZY_OK is not the one the program expects";
    }
    if (s.tag != tag) continue;
    std::string text = s.op;
    if (s.calls > 1) text += ", one of its " + std::to_string(s.calls) + " calls";
    if (k == 0) return text + ", the case's first call";
    const Step& before = steps[k - 1];
    return text + ", after " + before.op + " (line " + std::to_string(before.tag) + ")";
  }
  return std::string();
}

std::string statuses_of(const std::string& text, StatusText status_text) {
  std::vector<int> matches;
  for (int status = -200; status <= 200; ++status) {
    // Status 0 is passed over, and so is a status for which status_text gives null.
    const char* t = status ? status_text(status) : nullptr;
    if (t && text == t) matches.push_back(status);
  }
  if (matches.empty()) return "no status from -200 to 200 has this text";
  // Up to three matches are listed, so -3, 2 and 13 would read "status -3, 2 or 13"; from four on
  // only their number is given.
  if (matches.size() > 3) {
    return "the text does not tell the status: " + std::to_string(matches.size()) + " statuses have it";
  }
  std::string list = "status " + std::to_string(matches[0]);
  for (size_t i = 1; i < matches.size(); ++i) {
    list += (i + 1 == matches.size() ? " or " : ", ") + std::to_string(matches[i]);
  }
  return list;
}

}  // namespace

std::string explain_reports(const ProgramModel& calls, const std::string& out, const std::string& err) {
  const SpanProgram& program = *calls.program;
  const std::vector<size_t> failed = failed_cases(program, without_carriage_returns(out));
  const std::regex report("Sorry! Unexpected result, " + program.name + ", line: ([0-9]+)");
  const std::string errors = without_carriage_returns(err);
  std::string notes;
  size_t k = 0;
  // The k-th report line belongs to the k-th failed case, as a failing case prints one report.
  for (std::sregex_iterator m(errors.begin(), errors.end(), report), end; m != end; ++m, ++k) {
    const int tag = std::stoi((*m)[1]);
    std::string note;
    std::string in_case;
    if (k < failed.size()) {
      const size_t case_index = failed[k];
      // The functions repeat for each format: in spanmix, case_index 4 gives 4 % 3 = 1, the byte
      // case, and is shown as case 5.
      note = call_of(calls.functions[case_index % calls.functions.size()], tag);
      in_case = ", in case " + std::to_string(case_index + 1) + " \"" + program.progress[case_index] + "\"";
    } else {
      // Without a matching failed case, the first function that knows the tag explains it. This
      // also happens with merged streams, where the report stands between progress text and
      // verdict and hides the failure count.
      for (const TestFunction& steps : calls.functions) {
        if (note.empty()) note = call_of(steps, tag);
      }
    }
    if (note.empty()) note = "no call of " + program.name + " has this tag";
    notes += "  " + (*m).str() + ": " + note + in_case + "\n";
  }
  if (notes.empty()) return notes;
  return "The library calls behind " + program.name + "'s report lines (it prints no status):\n" + notes;
}

std::string explain_spanslow_failure(const std::string& out, const std::string& err, StatusText status_text) {
  std::smatch m;
  const std::string errors = without_carriage_returns(err);
  const std::string output = without_carriage_returns(out);
  if (std::regex_search(errors, m, std::regex("line ([0-9]+) of spanslow: ([^\n]*)"))) {
    const int tag = std::stoi(m[1]);
    std::string call = "no call of spanslow has this tag";
    for (const TaggedCall& c : spanslow_calls()) {
      if (c.tag == tag) call = c.call;
    }
    return "The library call behind spanslow's error line \"" + m.str() + "\": " + call + "; " +
           statuses_of(m[2], status_text) + "\n";
  }
  if (std::regex_search(output, m, std::regex("Error on read, var1\\[0, ([0-9]+), ([0-9]+), ([0-9]+)\\][^\n]*"))) {
    return "Behind spanslow's line \"" + m.str() + "\": zy_get_vara_schar of slab " + m[1].str() +
           " of \"var1\" (line 165) returned ZY_OK with a byte (row " + m[2].str() + ", column " +
           m[3].str() + ") that differs from the one written\n";
  }
  if (std::regex_search(output, m, std::regex("Error on read, x\\[\\][^\n]*"))) {
    return "Behind spanslow's line \"" + m.str() +
           "\": zy_get_vara_schar of \"x\" (line 170) returned ZY_OK with values other than 42, 21\n";
  }
  return std::string();
}

}  // namespace zytest
