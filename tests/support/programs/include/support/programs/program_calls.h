// The library calls of spanone, spanmix and spanslow, tag by tag, in the
// order the programs make them: which call each line tag that a program
// prints stands for. The failure tables drive the programs by them
// (fault/call_model.h); a failing whole run names the calls behind its
// report lines by them (failure_notes.h).
#ifndef ZY_TESTS_SUPPORT_PROGRAMS_PROGRAM_CALLS_H
#define ZY_TESTS_SUPPORT_PROGRAMS_PROGRAM_CALLS_H

#include <string>
#include <vector>

#include "support/programs/span_programs.h"

namespace zytest {

// What a failure at a step leaves behind. A failing case never closes its
// file, and the program removes it all the same, so a file left open keeps
// its blocks until the process ends.
enum class Left {
  nothing,  // no data written yet
  closed,   // the case's data written, file closed: removing it frees the space
  open      // the case's data written, file still open
};

// One checked step of a test function: the library call and the tag that
// reports its failure. A step that reads a value may carry the comparison
// after it: its tag and a wrong value for the fault layer to return instead.
struct Step {
  std::string op;
  int tag;
  int calls = 1;          // the row loop makes one call per row
  int compare_tag = 0;    // 0: no comparison follows
  int wrong_value = 0;
  Left left = Left::nothing;  // by a failure here (the row loop: at any row but its first)
};
using TestFunction = std::vector<Step>;

// A program: its test functions in the order of one format's cases.
struct ProgramModel {
  const zytest::SpanProgram* program;
  std::vector<TestFunction> functions;
  int formats = 2;
};

const ProgramModel& spanone_calls();
const ProgramModel& spanmix_calls();

// The rows that spanmix's byte case writes, one call each.
constexpr int kSpanmixRows = 2048;

// spanslow's checked calls: the tag that check_err prints for each.
struct TaggedCall {
  int tag;
  std::string call;  // the operation and what it is called on
};
const std::vector<TaggedCall>& spanslow_calls();

}  // namespace zytest

#endif
