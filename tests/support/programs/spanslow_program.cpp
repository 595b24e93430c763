/*
 * Prepares spanslow's scratch path, builds the texts it prints up to each stage, and runs it. Each
 * longer text extends the shorter one, so a changed wording carries through to the success text.
 */
#include "support/programs/spanslow_program.h"

#include <filesystem>
#include <system_error>

#include "support/platform.h"
#include "support/scratch.h"

namespace zytest {

std::string spanslow_scratch_file() { return zytest::scratch_path("spanslow.zy"); }

void remove_spanslow_file() {
  std::error_code ignored;
  std::filesystem::remove(spanslow_scratch_file(), ignored);
}

// Also false when the name is already taken, by a file or a folder, so call remove_spanslow_file()
// first.
bool block_spanslow_path() {
  std::error_code ec;
  return std::filesystem::create_directory(spanslow_scratch_file(), ec);
}

std::string spanslow_creating_text() {
  return "\n*** Testing large files, slowly.\n*** Creating large file " + zytest::printed_scratch_path("spanslow.zy") + "...";
}

std::string spanslow_reading_text() {
  return spanslow_creating_text() + "ok\n*** Reading large file " + zytest::printed_scratch_path("spanslow.zy") + "...";
}

std::string spanslow_success_text() { return spanslow_reading_text() + "ok\n*** Tests successful!\n"; }

// For the creating text on Windows, the split falls behind "slowly.\n", and the "*** Creating"
// line follows the error line. Without any '\n', rfind gives npos and npos + 1 is 0. The result
// already has the platform's line ends and must not be converted again.
std::string spanslow_merged_after_error(const std::string& progress, const std::string& error_line) {
  // What is written out stands before the error line; the rest follows it.
  const size_t written = zytest::output_writes_ended_lines() ? progress.rfind('\n') + 1 : 0;
  return zytest::as_text_stream(progress.substr(0, written) + error_line + progress.substr(written));
}

std::string spanslow_program() { return ZY_SPANSLOW_PROGRAM; }

zytest::ProcessResult run_spanslow(
    const std::vector<std::pair<std::string, std::string>>& env_set, bool merged,
    const std::string& program) {
  zytest::ProcessRequest request;
  request.program = program;
  request.argv = {"spanslow"};
  request.cwd = zytest::child_cwd();
  request.env_set = env_set;
  request.merge_stderr = merged;
  return zytest::run_process(request);
}

}  // namespace zytest
