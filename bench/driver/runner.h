// Starts one child program and measures it as a whole process: wall time,
// exit status, peak resident memory and, natively, the bytes it passed to
// read and write calls (from the kernel's I/O accounting), while a
// DiskWatch follows its scratch file's allocated size (runner.cpp).
#ifndef ZY_BENCH_RUNNER_H
#define ZY_BENCH_RUNNER_H

#include <cstdint>
#include <string>
#include <vector>

namespace zybench {

struct RunRequest {
  std::vector<std::string> argv;  // argv[0] is the file started (searched on PATH if no slash)
  std::string cwd;                // working directory of the child
  std::string log_path;           // stdout and stderr of the child (replaced each run)
  std::string watch_path;         // file whose allocated size is followed; empty: none
};

struct Measurement {
  bool started = false;
  int status = -1;              // exit status; -1 when it ended by a signal
  int term_signal = 0;
  double wall_seconds = 0;
  long peak_rss_kib = -1;
  double cpu_seconds = 0;       // user + system time of the child
  std::uint64_t io_read_bytes = 0;   // bytes passed to read-type calls
  std::uint64_t io_write_bytes = 0;  // bytes passed to write-type calls
  bool io_known = false;
  std::uint64_t disk_peak_bytes = 0;  // largest allocated size of watch_path
  std::string error;                  // why it could not be started

  bool ok() const { return started && status == 0; }
};

Measurement run_measured(const RunRequest& request);

}  // namespace zybench

#endif
