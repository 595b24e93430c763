// The job's summary and reports in the layout of docs/MAIN-JOB-REPORTS.md:
// the summary on standard output, main-job.xml (JUnit) and main-job.csv.
#ifndef ZY_RUNNER_REPORTS_H
#define ZY_RUNNER_REPORTS_H

#include <string>

#include "job_record.h"

namespace spanrun {

// <separator> joins the reports folder and the reports' names.
std::string summary_text(const JobRecord& job, char separator);
std::string csv_report(const JobRecord& job);
std::string junit_report(const JobRecord& job);
// Whether every case of every program passed.
bool all_passed(const JobRecord& job);
// Writes a report whole; false when it could not.
bool write_report(const std::string& path, const std::string& text);

}  // namespace spanrun

#endif
