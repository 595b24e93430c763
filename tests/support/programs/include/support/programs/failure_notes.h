// What a failing run of a test program printed, told in terms of the
// library: the call behind each line tag, in which case, and, where the
// program prints the library's text, the status that gives that text. The
// programs print only their tags, as they must; these notes are for the
// test's own output.
#ifndef ZY_TESTS_SUPPORT_PROGRAMS_FAILURE_NOTES_H
#define ZY_TESTS_SUPPORT_PROGRAMS_FAILURE_NOTES_H

#include <string>

#include "support/programs/program_calls.h"

namespace zytest {

// spanone or spanmix, from what a run with the streams apart printed: one
// line for each report, "" when there is none.
std::string explain_reports(const ProgramModel& calls, const std::string& out, const std::string& err);

// The library's zy_strerror, which tells a status from its text.
using StatusText = const char* (*)(int);

// spanslow, from its library error line (stderr) or its wrong-value line
// (stdout); "" when there is neither.
std::string explain_spanslow_failure(const std::string& out, const std::string& err, StatusText status_text);

}  // namespace zytest

#endif
