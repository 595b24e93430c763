// Starting spanslow as a child process, the way a user runs it, and the texts
// it prints on the way.
#ifndef ZY_TESTS_SUPPORT_PROGRAMS_SPANSLOW_PROGRAM_H
#define ZY_TESTS_SUPPORT_PROGRAMS_SPANSLOW_PROGRAM_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace zytest {

// The scratch file as this test process reaches it.
std::string spanslow_scratch_file();

// Removes the scratch file (or an empty folder of that name) if present.
void remove_spanslow_file();

// Makes the scratch file's name a folder, so that spanslow's create fails;
// false when that cannot be done.
bool block_spanslow_path();

// What spanslow prints before its first pass ends: the empty line, the title
// and the creating line without its verdict; "\n"-separated.
std::string spanslow_creating_text();

// The same up to the reading line, without its verdict.
std::string spanslow_reading_text();

// Everything a fully successful run prints.
std::string spanslow_success_text();

// Both streams in one file after a library error, for the progress text
// and the error line ("\n"-separated, as the spanslow_*_text() give them):
// standard output is not flushed before the error line. Natively all of it
// is still in the stream's buffer and follows the error line; the Windows
// runtime has written out every line ended before it, so only the
// unfinished progress line follows.
std::string spanslow_merged_after_error(const std::string& progress, const std::string& error_line);

// The executable.
std::string spanslow_program();

// Runs spanslow (or the given copy of it) with the test programs' working
// directory and the given environment additions; merged: stderr goes to the
// file of stdout.
zytest::ProcessResult run_spanslow(
    const std::vector<std::pair<std::string, std::string>>& env_set = {}, bool merged = false,
    const std::string& program = spanslow_program());

}  // namespace zytest

#endif
