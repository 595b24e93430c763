// A measured run is the host layer's process runner (host/process.h,
// which reads the kernel's I/O counters and CPU time) with a DiskWatch on
// the scratch file while the child runs.
#include "runner.h"

#include <memory>

#include "disk_watch.h"
#include "host/process.h"

namespace zybench {

Measurement run_measured(const RunRequest& request) {
  zyhost::ProcessRequest child;
  child.argv = request.argv;
  child.cwd = request.cwd;
  child.output_path = request.log_path.empty() ? "/dev/null" : request.log_path;

  std::unique_ptr<DiskWatch> watch;
  if (!request.watch_path.empty()) watch = std::make_unique<DiskWatch>(request.watch_path);
  const zyhost::ProcessResult r = zyhost::run_process(child, "");
  Measurement m;
  if (watch) m.disk_peak_bytes = watch->stop();

  m.started = r.started;
  m.status = r.status;
  m.term_signal = r.term_signal;
  m.wall_seconds = r.wall_seconds;
  m.peak_rss_kib = r.peak_rss_kib;
  m.cpu_seconds = r.cpu_seconds;
  m.io_read_bytes = r.io_read_bytes;
  m.io_write_bytes = r.io_write_bytes;
  m.io_known = r.io_known;
  m.error = r.error;
  return m;
}

}  // namespace zybench
