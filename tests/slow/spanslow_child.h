// Starting spanslow as a child process, the way a user runs it, and the texts
// it prints on the way.
#ifndef ZY_TESTS_SLOW_SPANSLOW_CHILD_H
#define ZY_TESTS_SLOW_SPANSLOW_CHILD_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace spanslow_test {

// Free space a whole write pass needs: the 4,294,955,018 data bytes, the
// file's own header and some room to spare.
constexpr std::uint64_t kWholeFileBytes = 4'400'000'000ULL;

// The scratch file as this test process reaches it.
std::string scratch_file();

// Removes the scratch file (or an empty folder of that name) if present.
void remove_scratch_file();

// Makes the scratch file's name a folder, so that spanslow's create fails;
// false when that cannot be done.
bool block_scratch_path();

// What spanslow prints before its first pass ends: the empty line, the title
// and the creating line without its verdict; "\n"-separated.
std::string creating_text();

// The same up to the reading line, without its verdict.
std::string reading_text();

// Everything a fully successful run prints.
std::string success_text();

// Runs spanslow with the test programs' working directory and the given
// environment additions; merged: stderr goes to the file of stdout.
zytest::ProcessResult run_spanslow(
    const std::vector<std::pair<std::string, std::string>>& env_set = {}, bool merged = false);

}  // namespace spanslow_test

#endif
