// The run's reports in the main job's layout (docs/MAIN-JOB-REPORTS.md):
// the summary on standard output, main-job.xml (JUnit) and main-job.csv.
#ifndef ZY_RUNKIT_REPORTS_H
#define ZY_RUNKIT_REPORTS_H

#include <string>

#include "job.h"

namespace spankit {

std::string summary_text(const Job& job, const std::string& reports);
std::string csv_report(const Job& job);
std::string junit_report(const Job& job);
// Whether every case of every program passed.
bool all_passed(const Job& job);

}  // namespace spankit

#endif
