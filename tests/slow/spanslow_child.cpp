#include "spanslow_child.h"

#include <filesystem>
#include <system_error>

#include "support/scratch.h"

namespace spanslow_test {

namespace {

// The path spanslow builds and prints: the compiled-in scratch folder.
std::string printed_path() { return std::string(ZY_SCRATCH_DIR) + "/spanslow.zy"; }

}  // namespace

std::string scratch_file() { return zytest::scratch_path("spanslow.zy"); }

void remove_scratch_file() {
  std::error_code ignored;
  std::filesystem::remove(scratch_file(), ignored);
}

bool block_scratch_path() {
  std::error_code ec;
  return std::filesystem::create_directory(scratch_file(), ec);
}

std::string creating_text() {
  return "\n*** Testing large files, slowly.\n*** Creating large file " + printed_path() + "...";
}

std::string reading_text() {
  return creating_text() + "ok\n*** Reading large file " + printed_path() + "...";
}

std::string success_text() { return reading_text() + "ok\n*** Tests successful!\n"; }

zytest::ProcessResult run_spanslow(
    const std::vector<std::pair<std::string, std::string>>& env_set, bool merged) {
  zytest::ProcessSpec spec;
  spec.program = ZY_SPANSLOW_PROGRAM;
  spec.argv = {"spanslow"};
  spec.cwd = zytest::child_cwd();
  spec.env_set = env_set;
  spec.merge_stderr = merged;
  return zytest::run_process(spec);
}

}  // namespace spanslow_test
