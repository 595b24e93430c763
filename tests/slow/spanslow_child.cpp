/*
 * Runs spanslow as a child process and builds the stdout texts to compare with its output, each
 * text extending the one before it, so a change to the creating text reaches all three.
 */
#include "spanslow_child.h"

#include <filesystem>
#include <system_error>

#include "support/scratch.h"

namespace spanslow_test {

std::string scratch_file() { return zytest::scratch_path("spanslow.zy"); }

void remove_scratch_file() {
  // Without the error code, remove would throw on failure, for instance on a folder that is not
  // empty.
  std::error_code ignored;
  std::filesystem::remove(scratch_file(), ignored);
}

bool block_scratch_path() {
  std::error_code ec;
  // Also false when the folder already exists, since create_directory returns true only for one it
  // made.
  return std::filesystem::create_directory(scratch_file(), ec);
}

std::string creating_text() {
  return "\n*** Testing large files, slowly.\n*** Creating large file " + zytest::printed_scratch_path("spanslow.zy") + "...";
}

std::string reading_text() {
  return creating_text() + "ok\n*** Reading large file " + zytest::printed_scratch_path("spanslow.zy") + "...";
}

std::string success_text() { return reading_text() + "ok\n*** Tests successful!\n"; }

zytest::ProcessResult run_spanslow(
    const std::vector<std::pair<std::string, std::string>>& env_set, bool merged) {
  zytest::ProcessRequest request;
  request.program = ZY_SPANSLOW_PROGRAM;
  request.argv = {"spanslow"};
  request.cwd = zytest::child_cwd();
  request.env_set = env_set;
  request.merge_stderr = merged;
  return zytest::run_process(request);
}

}  // namespace spanslow_test
