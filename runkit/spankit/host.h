// What the run kit asks of Windows: the clock, a file's SHA-256, the
// machine's name, and running one program with its output shown as it
// comes and kept in a file (free space is the tests' support core's,
// support/disk.h).
#ifndef ZY_RUNKIT_HOST_H
#define ZY_RUNKIT_HOST_H

#include <cstdint>
#include <string>

namespace spankit {

std::string utc_timestamp();  // 2026-12-31T19:15:03
std::string computer_name();
// Lower-case hex, or "" when the file cannot be read.
std::string sha256_of(const std::string& path);
bool make_folder(const std::string& folder);  // also when it is there
bool can_write_into(const std::string& folder);
// The file's length, or -1 when it is not there.
std::int64_t file_length(const std::string& path);
bool remove_file(const std::string& path);
// remove_file, waiting while another process still holds the file open.
bool remove_file_once_closed(const std::string& path);
std::string full_path(const std::string& path);

struct ProgramEnd {
  enum Kind { exited, time_limit, interrupted, not_started } kind = not_started;
  std::uint32_t status = 0;
  double seconds = 0;
  std::string why;  // for not_started
};

// Runs <exe> in <dir> with both its streams on one pipe; every byte goes to
// standard output at once and to <output file>. The program and what it
// starts are stopped after <time limit> seconds (0: none). Ctrl-C ends the
// program (it gets it too) and is reported as an interruption.
ProgramEnd run_program(const std::string& exe, const std::string& dir,
                       const std::string& output_file, unsigned time_limit);

}  // namespace spankit

#endif
