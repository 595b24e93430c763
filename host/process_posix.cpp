// run_process for POSIX: posix_spawn with captured output in temporary files
// (files, not pipes, so a child that writes a lot never blocks on a full
// pipe; in the folder the caller names). The child's /proc/<pid>/io is read once it has ended but before it
// is reaped (waitid with WNOWAIT), so its figures cover its whole life; wait4
// then gives the exit status, the peak memory and the CPU time.
#include "host/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Runs one program to its end and hands back its output, exit and resource figures in a
// ProcessResult. run_process opens the output descriptors, builds the file actions, arguments and
// environment, spawns, waits, and reads the captures back through the same descriptors. Failures
// to open or start come back as text in error. The process environment is shared state: what
// set_own_env changes, later children inherit unless their request overrides it.
extern char** environ;

namespace zyhost {
namespace {

// An unlinked temporary file in <folder> (TMPDIR or /tmp when empty): it
// disappears with its descriptor.
int open_capture_file(const std::string& folder) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string where = !folder.empty() ? folder : tmpdir && *tmpdir ? tmpdir : "/tmp";
  std::string tmpl = where + "/zyhost-capture-XXXXXX";
  // mkostemp writes the real name over the X's in place, so the buffer must be writable and unlink
  // sees the final name.
  int fd = mkostemp(&tmpl[0], O_CLOEXEC);
  if (fd >= 0) unlink(tmpl.c_str());
  return fd;
}

// The child's writes moved the offset it shares with fd, so pread counts its own position from 0.
// A read error ends the text at what was read so far.
std::string read_all(int fd) {
  std::string text;
  if (fd < 0) return text;
  char buf[65536];
  off_t pos = 0;
  for (;;) {
    ssize_t n = pread(fd, buf, sizeof buf, pos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    pos += n;
  }
  return text;
}

std::string env_name(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// Inherited entries that env_set names are dropped first, so PATH=/bin with a set PATH of /x
// leaves only PATH=/x. A name in both lists ends up set, because env_set is appended last.
std::vector<std::string> child_environment(const ProcessRequest& request) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string name = env_name(*e);
    bool drop = false;
    for (const auto& u : request.env_unset) drop = drop || u == name;
    for (const auto& s : request.env_set) drop = drop || s.first == name;
    if (!drop) env.push_back(*e);
  }
  for (const auto& s : request.env_set) env.push_back(s.first + "=" + s.second);
  return env;
}

void read_proc_io(pid_t pid, ProcessResult* result) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  std::uint64_t value = 0;
  int seen = 0;
  while (in >> key >> value) {
    if (key == "rchar:") {
      result->io_read_bytes = value;
      ++seen;
    }
    if (key == "wchar:") {
      result->io_write_bytes = value;
      ++seen;
    }
  }
  // Both figures must have been read; if the file cannot be opened, the loop never runs and this
  // is false.
  result->io_known = seen == 2;
}

int open_output_file(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until the
// spawn. The closing null ends the array.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> ptrs;
  for (auto& t : texts) ptrs.push_back(&t[0]);
  ptrs.push_back(nullptr);
  return ptrs;
}

}  // namespace

ProcessResult run_process(const ProcessRequest& request, const std::string& capture_folder) {
  ProcessResult result;
  const std::string program = request.program.empty() && !request.argv.empty() ? request.argv[0] : request.program;
  if (program.empty()) return result;

  const bool to_file = !request.output_path.empty();
  int out_fd = to_file ? open_output_file(request.output_path) : open_capture_file(capture_folder);
  // One shared descriptor means one shared file offset, so the two streams follow each other
  // instead of overwriting. Each close below must therefore compare the two.
  int err_fd = request.merge_stderr || to_file ? out_fd : open_capture_file(capture_folder);
  if (out_fd < 0 || err_fd < 0) {
    if (out_fd >= 0) close(out_fd);
    if (err_fd >= 0 && err_fd != out_fd) close(err_fd);
    result.error = "cannot open the output file of " + program + ": " + std::strerror(errno);
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made as 1 and 2 lose the close-on-exec flag, while the originals close when the
  // program starts.
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  // Applies to the child only: a relative output_path was already opened from this process's own
  // folder.
  if (!request.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.cwd.c_str());

  std::vector<std::string> args = request.argv;
  if (args.empty()) args.push_back(program);
  std::vector<std::string> env = child_environment(request);
  std::vector<char*> argv_ptrs = pointers_to(args);
  std::vector<char*> env_ptrs = pointers_to(env);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const bool search_path = program.find('/') == std::string::npos;
  int rc = search_path
               ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv_ptrs.data(), env_ptrs.data())
               : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv_ptrs.data(), env_ptrs.data());
  posix_spawn_file_actions_destroy(&actions);

  if (rc == 0) {
    result.started = true;
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    result.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    read_proc_io(pid, &result);
    int wstatus = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    while (wait4(pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {
    }
    // An exit with 3 sets status to 3; a death by SIGKILL sets term_signal to 9 and leaves status
    // alone.
    if (WIFEXITED(wstatus)) {
      result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
      result.term_signal = WTERMSIG(wstatus);
    }
    result.peak_rss_kib = usage.ru_maxrss;  // KiB on Linux
    // User plus system time: 1 s 500000 us and 0 s 250000 us give 1.75.
    result.cpu_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  } else {
    // posix_spawn returns its error number, so rc is used here and not errno.
    result.error = "cannot start " + program + ": " + std::strerror(rc);
  }

  // When merged, out holds both streams and err stays empty; with an output file, both stay empty.
  if (!to_file) {
    result.out = read_all(out_fd);
    if (!request.merge_stderr) result.err = read_all(err_fd);
  }
  close(out_fd);
  if (err_fd != out_fd) close(err_fd);
  return result;
}

const char* text_line_end() { return "\n"; }

}  // namespace zyhost

namespace zyhost {

void set_own_env(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

// An unset variable and an empty one both give "".
std::string own_env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

}  // namespace zyhost
