// posix_spawn + waitid(WNOWAIT) + wait4: the child's /proc/<pid>/io is read
// while it is a zombie, after it has done all its work and before it is
// reaped, so the figures cover its whole life.
#include "runner.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "disk_watch.h"

// POSIX leaves this declaration to the program; the child inherits the environment through it.
extern char** environ;

namespace zybench {
namespace {

// Reads "key value" pairs. The figures count as known only when both keys were seen; if the file
// cannot be opened the loop never runs and io_known stays false.
void read_proc_io(pid_t pid, Measurement* m) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  std::uint64_t value = 0;
  int seen = 0;
  while (in >> key >> value) {
    if (key == "rchar:") { m->io_read_bytes = value; ++seen; }
    if (key == "wchar:") { m->io_write_bytes = value; ++seen; }
  }
  m->io_known = seen == 2;
}

// File actions: stdin from /dev/null, stdout and stderr to the log, cwd.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&fa_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&fa_); }
  // A copy would destroy the same file actions twice.
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &fa_; }

 private:
  posix_spawn_file_actions_t fa_;
};

}  // namespace

Measurement run_measured(const RunRequest& request) {
  Measurement m;
  FileActions fa;
  posix_spawn_file_actions_addopen(fa.get(), 0, "/dev/null", O_RDONLY, 0);
  const std::string log = request.log_path.empty() ? "/dev/null" : request.log_path;
  posix_spawn_file_actions_addopen(fa.get(), 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child performs the actions in the order added, so descriptor 1 is already the log here.
  // Sharing one open file gives both streams one offset, and neither overwrites the other.
  posix_spawn_file_actions_adddup2(fa.get(), 1, 2);
  // Added after the opens, so a relative log path is resolved against the parent's directory.
  if (!request.cwd.empty()) posix_spawn_file_actions_addchdir_np(fa.get(), request.cwd.c_str());

  std::vector<char*> argv;
  // The pointers borrow the request's strings, which must stay unchanged until the spawn returns.
  for (const std::string& a : request.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  std::unique_ptr<DiskWatch> watch;
  // Created before the clock starts, so its setup is not counted as run time.
  if (!request.watch_path.empty()) watch = std::make_unique<DiskWatch>(request.watch_path);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
  const int rc = posix_spawnp(&pid, argv[0], fa.get(), nullptr, argv.data(), environ);
  if (rc != 0) {
    m.error = std::string("cannot start ") + request.argv[0] + ": " + std::strerror(rc);
    if (watch) m.disk_peak_bytes = watch->stop();
    return m;
  }
  m.started = true;

  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  // WNOWAIT leaves the child unreaped, which keeps its /proc entry and its pid until wait4 below.
  // A signal only restarts the wait.
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  const auto end = std::chrono::steady_clock::now();
  m.wall_seconds = std::chrono::duration<double>(end - start).count();
  read_proc_io(pid, &m);
  if (watch) m.disk_peak_bytes = watch->stop();

  int wstatus = 0;
  struct rusage ru;
  std::memset(&ru, 0, sizeof ru);
  while (wait4(pid, &wstatus, 0, &ru) < 0 && errno == EINTR) {
  }
  // Linux gives ru_maxrss in KiB.
  m.peak_rss_kib = ru.ru_maxrss;
  m.cpu_seconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                  double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  // A child ended by a signal keeps status -1, so ok() is false.
  if (WIFEXITED(wstatus)) {
    m.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    m.term_signal = WTERMSIG(wstatus);
  }
  return m;
}

}  // namespace zybench
