/*
 * Turns a finished job record into a printed summary, a CSV table and a JUnit XML document, and
 * tells whether the job passed. The text builders only read the record and return strings, so they
 * can be called in any order; write_report alone touches the disk. Each tally is counted afresh
 * from the cases' result words, so the three layouts agree with one another. Figures such as
 * seconds and bytes arrive as text in the record and are copied through as they stand.
 */
#include "reports.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host/files.h"
#include "text.h"

namespace spanrun {

namespace {

// Matches the result word exactly: a case with any other word adds to no tally here, though
// junit_report still has it in its total of tests.
int count(const std::vector<Case>& cases, const std::string& result) {
  int n = 0;
  for (const Case& c : cases) n += c.result == result;
  return n;
}

// Three passed and one skipped case give "3 passed, 1 not run".
std::string counts_text(const std::vector<Case>& cases) {
  std::string text;
  for (const char* r : {"passed", "failed", "error"}) {
    const int c = count(cases, r);
    if (c) text += (text.empty() ? "" : ", ") + std::to_string(c) + " " + r;
  }
  // Skipped cases are told only beside other counts; when every case was skipped the text stays
  // empty, and summary_text then leaves out the brackets.
  const int skipped = count(cases, "skipped");
  if (skipped && !text.empty()) text += ", " + std::to_string(skipped) + " not run";
  return text;
}

// Puts the value between the quotes unchanged, so free text has to go through xml_attr first.
std::string attr(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

// A case's class: the suite and the program's name without ".exe", so that
// it holds no dot, which a reader of the report would take for a package's
// end (a suite is letters and '-': front.h).
std::string class_name(const std::string& suite, const std::string& program) {
  std::string name = suite + "-" + program;
  // The size test must come first: for a shorter name the unsigned subtraction would wrap and
  // compare would throw.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
}

}  // namespace

std::string summary_text(const JobRecord& job, char separator) {
  std::string text = "\n" + job.name + " summary: tree " + job.tree + ", library " + job.library;
  if (!job.library_sha256.empty()) text += " (sha256 " + job.library_sha256 + ")";
  text += ", host " + job.host + ", started " + job.started + " UTC\n";
  for (const ProgramRecord& r : job.programs) {
    const std::string counts = counts_text(r.cases);
    text += r.program + ": " + r.message + (counts.empty() ? "" : " (cases: " + counts + ")") + "\n";
  }
  text += "reports: " + job.reports + separator + "main-job.xml, " + job.reports + separator + "main-job.csv\n";
  return text;
}

std::string csv_report(const JobRecord& job) {
  std::string text =
      "program,result,exit_status,signal,wall_seconds,needed_bytes,failing_run_bytes,free_bytes,"
      "cases_passed,cases_failed,cases_error,cases_skipped,started_at,host,library,library_sha256,"
      "message\n";
  // Each row must keep the header's order of columns: eight fields of the run, four case counts,
  // then five closing fields.
  for (const ProgramRecord& r : job.programs) {
    const std::vector<Case>& cases = r.cases;
    text += r.program + "," + r.result + "," + r.status + "," + r.signal + "," + r.secs + "," +
            r.need + "," + r.hold + "," + r.free + ",";
    for (const char* k : {"passed", "failed", "error", "skipped"})
      text += std::to_string(count(cases, k)) + ",";
    text += r.started + "," + csv_text(job.host) + "," + csv_text(job.library) + "," +
            job.library_sha256 + "," + csv_text(r.message) + "\n";
  }
  return text;
}

std::string junit_report(const JobRecord& job) {
  const std::vector<ProgramRecord>& programs = job.programs;
  // The totals are summed in a pass of their own because the root element, which carries them, is
  // written before the suites.
  int tests = 0, failures = 0, errors = 0, skipped = 0;
  double total = 0;
  for (const ProgramRecord& r : programs) {
    const std::vector<Case>& cases = r.cases;
    tests += static_cast<int>(cases.size());
    failures += count(cases, "failed");
    errors += count(cases, "error");
    skipped += count(cases, "skipped");
    // atof gives 0 for an empty text, so a program without a time adds nothing.
    total += std::atof(r.secs.c_str());
  }
  char total_text[32];
  std::snprintf(total_text, sizeof total_text, "%.3f", total);
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  x += "<testsuites" + attr("name", "main-job") + attr("tests", std::to_string(tests)) +
       attr("failures", std::to_string(failures)) + attr("errors", std::to_string(errors)) +
       attr("skipped", std::to_string(skipped)) + attr("time", total_text) +
       attr("timestamp", job.started) + ">\n";
  for (const ProgramRecord& r : programs) {
    const std::vector<Case>& cases = r.cases;
    // All programs share the suite's name; the program property and the cases' class names tell
    // them apart.
    x += "  <testsuite" + attr("name", xml_attr(job.suite)) +
         attr("tests", std::to_string(cases.size())) +
         attr("failures", std::to_string(count(cases, "failed"))) +
         attr("errors", std::to_string(count(cases, "error"))) +
         attr("skipped", std::to_string(count(cases, "skipped"))) + attr("time", r.secs) +
         attr("timestamp", r.started) + attr("hostname", xml_attr(job.host)) + ">\n";
    x += "    <properties>\n";
    // Empty values are written too, so each suite has the same set of properties.
    const std::pair<const char*, std::string> properties[] = {
        {"program", r.program},        {"result", r.result},
        {"exit_status", r.status},     {"signal", r.signal},
        {"message", r.message},        {"needed_bytes", r.need},
        {"failing_run_bytes", r.hold}, {"free_bytes", r.free},
        {"tree", job.tree},            {"host", job.host},
        {"library", job.library},      {"library_sha256", job.library_sha256}};
    for (const auto& p : properties)
      x += "      <property" + attr("name", p.first) + attr("value", xml_attr(p.second)) + "/>\n";
    x += "    </properties>\n";
    for (const Case& c : cases) {
      // A passed case gets an element with no child, which is how JUnit marks a pass.
      x += "    <testcase" + attr("classname", xml_attr(class_name(job.suite, r.program))) +
           attr("name", xml_attr(c.name)) + attr("time", seconds_text(c.seconds)) + ">\n";
      if (c.result == "failed" || c.result == "error") {
        const char* tag = c.result == "failed" ? "failure" : "error";
        // The attribute holds just the body's first line, and the element's text the whole body.
        x += std::string("      <") + tag + attr("message", xml_attr(first_line(c.body))) +
             attr("type", c.result) + ">" + xml_text(c.body) + "</" + tag + ">\n";
      } else if (c.result == "skipped") {
        x += "      <skipped" + attr("message", xml_attr(first_line(c.body))) + "/>\n";
      }
      x += "    </testcase>\n";
    }
    if (!r.output.empty()) x += "    <system-out>" + xml_text(r.output) + "</system-out>\n";
    x += "  </testsuite>\n";
  }
  x += "</testsuites>\n";
  return x;
}

// A skipped case counts against the job just as a failed one does.
bool all_passed(const JobRecord& job) {
  for (const ProgramRecord& r : job.programs)
    if (count(r.cases, "passed") != static_cast<int>(r.cases.size())) return false;
  return true;
}

// Binary mode keeps the line ends as built, where Windows would otherwise write CR LF.
bool write_report(const std::string& path, const std::string& text) {
  std::ofstream out(zyhost::as_path(path), std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings out errors of buffered writes, which the destructor would
  // swallow; a failed open also ends here as false.
  return static_cast<bool>(out.flush());
}

}  // namespace spanrun
