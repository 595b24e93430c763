// The watched run natively. The program runs in a session of its own, so
// that a stop reaches what it started. Stop signals set a flag and wake the
// watch through a pipe of this process's own (as does SIGCHLD); they are
// blocked while the program's process is made, and that process waits for
// a word from here before it runs the program: a request that came by then
// (even during the fork) ends it before the program starts.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "host/watched_run.h"

extern char** environ;

namespace zyhost {
namespace {

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Grace after SIGTERM before SIGKILL, for a program that does not end on it.
constexpr double kKillAfterSeconds = 10;

volatile std::sig_atomic_t g_request = 0;  // the first stop signal
bool g_ignored[NSIG] = {};                 // ignored when this process started
int g_wake[2] = {-1, -1};

void wake() {
  const int saved = errno;
  const char byte = 1;
  if (g_wake[1] >= 0) (void)!write(g_wake[1], &byte, 1);
  errno = saved;
}

void on_stop_signal(int signal_number) {
  if (!g_request) g_request = signal_number;
  wake();
}

void on_child(int) { wake(); }

void drain_wake() {
  char bytes[64];
  while (read(g_wake[0], bytes, sizeof bytes) > 0) {
  }
}

bool write_all(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t done = write(fd, bytes, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The environment less the names given, made before the fork.
std::vector<char*> environment_without(const std::vector<std::string>& names) {
  std::vector<char*> out;
  for (char** entry = environ; *entry; ++entry) {
    bool dropped = false;
    for (const std::string& name : names)
      dropped = dropped || (std::strncmp(*entry, name.c_str(), name.size()) == 0 &&
                            (*entry)[name.size()] == '=');
    if (!dropped) out.push_back(*entry);
  }
  out.push_back(nullptr);
  return out;
}

// In the new process: its own session, the pipe as both streams, its folder,
// then the word from the watch, then the program. Only calls that are safe
// after a fork.
[[noreturn]] void become_program(const WatchedCommand& command, char* const* argv,
                                 char* const* envp, const int (&out)[2], const int (&go_pipe)[2],
                                 const int (&report_pipe)[2], const sigset_t& old_mask) {
  // The watch's ends: with the word's own, its read would never end.
  close(out[0]);
  close(go_pipe[1]);
  close(report_pipe[0]);
  const int output = out[1], go = go_pipe[0], report = report_pipe[1];
  for (const int s : kStopSignals)
    if (!g_ignored[s]) signal(s, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  setsid();
  dup2(output, 1);
  dup2(output, 2);
  int error = 0;
  if (chdir(command.dir.c_str()) != 0) error = errno;
  char word = 0;
  if (read(go, &word, 1) != 1) _exit(127);
  if (error == 0) {
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    execvpe(argv[0], argv, envp);
    error = -errno;  // negative: the program could not be started
  }
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

}  // namespace

void take_stop_requests() {
  if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const int s : kStopSignals) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    g_ignored[s] = old.sa_handler == SIG_IGN;
    if (g_ignored[s]) continue;
    action.sa_handler = on_stop_signal;
    sigaction(s, &action, nullptr);
  }
  action.sa_handler = on_child;
  action.sa_flags = SA_NOCLDSTOP;
  sigaction(SIGCHLD, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

StopRequest stop_requested() {
  const int s = g_request;
  if (!s) return StopRequest{};
  return StopRequest{signal_name(s), 128 + s};
}

std::string signal_name(int number) {
  const char* abbreviation = sigabbrev_np(number);
  return "SIG" + (abbreviation ? std::string(abbreviation) : std::to_string(number));
}

void note_reader_gone() {
  if (!g_request) g_request = SIGPIPE;
  wake();
}

bool write_out(const std::string& text) {
  if (write_all(1, text.data(), text.size())) return true;
  note_reader_gone();
  return false;
}

void write_err(const std::string& text) { write_all(2, text.data(), text.size()); }

WatchedEnd run_watched(const WatchedCommand& command, std::string* output) {
  WatchedEnd end;
  int out[2], go[2], report[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    end.why = std::string("pipe: ") + std::strerror(errno);
    return end;
  }
  if (pipe2(go, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
    end.why = std::string("pipe: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return end;
  }
  std::vector<std::string> args = command.argv;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::vector<char*> envp = environment_without(command.env_unset);

  sigset_t stops, old_mask;
  sigemptyset(&stops);
  for (const int s : kStopSignals) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &old_mask);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) become_program(command, argv.data(), envp.data(), out, go, report, old_mask);
  const int fork_error = errno;
  close(out[1]);
  close(go[0]);
  close(report[1]);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  if (pid < 0) {
    close(out[0]);
    close(go[1]);
    close(report[0]);
    end.why = std::string("fork: ") + std::strerror(fork_error);
    return end;
  }

  std::string why;  // set once it is being stopped: its kind
  WatchedEnd::Kind stop_kind = WatchedEnd::exited;
  double kill_at = -1;
  auto stop = [&](WatchedEnd::Kind kind) {
    if (stop_kind != WatchedEnd::exited) return;
    stop_kind = kind;
    kill(-pid, SIGTERM);  // its session's group
    kill(pid, SIGTERM);   // itself, before it has made its group
    kill_at = since(start) + kKillAfterSeconds;
  };

  // The word that lets it run, unless a request came first.
  if (!stop_requested().name.empty()) {
    stop_kind = WatchedEnd::stopped;
    close(go[1]);
  } else {
    const char word = 'g';
    (void)!write(go[1], &word, 1);
    close(go[1]);
    int error = 0;
    ssize_t n;
    while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof error)) {
      end.why = error < 0 ? "cannot start " + command.argv[0] + ": " + std::strerror(-error)
                          : "cannot enter " + command.dir + ": " + std::strerror(error);
    }
  }
  close(report[0]);

  bool reader_there = true;
  bool output_open = true;
  bool reaped = false;
  int status = 0;
  std::string line;
  while (output_open || !reaped) {
    if (!reaped) {
      const pid_t done = waitpid(pid, &status, WNOHANG);
      reaped = done == pid || (done < 0 && errno == ECHILD);
      if (reaped && !output_open) break;
    }
    if (!stop_requested().name.empty()) stop(WatchedEnd::stopped);
    const double now = since(start);
    if (command.time_limit && now >= command.time_limit) stop(WatchedEnd::time_limit);
    if (kill_at >= 0 && now >= kill_at) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      kill_at = -1;
    }
    double wait_for = -1;
    if (command.time_limit && stop_kind == WatchedEnd::exited) wait_for = command.time_limit - now;
    if (kill_at >= 0) wait_for = kill_at - now;
    struct pollfd fds[2] = {{g_wake[0], POLLIN, 0}, {output_open ? out[0] : -1, POLLIN, 0}};
    const int timeout = wait_for < 0 ? -1 : static_cast<int>(wait_for * 1000) + 1;
    if (poll(fds, 2, timeout) < 0 && errno != EINTR) break;
    if (fds[0].revents) drain_wake();
    if (!output_open || !fds[1].revents) continue;
    char bytes[65536];
    const ssize_t n = read(out[0], bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      output_open = false;
      continue;
    }
    output->append(bytes, static_cast<std::size_t>(n));
    end.arrivals.emplace_back(output->size(), since(start));
    if (reader_there && !write_all(1, bytes, static_cast<std::size_t>(n))) {
      reader_there = false;
      note_reader_gone();
      stop(WatchedEnd::stopped);
    }
    if (!command.stop_after) continue;
    line.append(bytes, static_cast<std::size_t>(n));
    std::size_t at;
    while ((at = line.find('\n')) != std::string::npos) {
      if (command.stop_after(line.substr(0, at))) stop(WatchedEnd::stop_line);
      line.erase(0, at + 1);
    }
  }
  close(out[0]);
  // What is left of its group would hold files or the terminal.
  if (stop_kind != WatchedEnd::exited) kill(-pid, SIGKILL);
  end.seconds = since(start);
  if (stop_kind != WatchedEnd::exited)
    end.kind = stop_kind;
  else if (!end.why.empty())
    end.kind = WatchedEnd::not_started;
  else if (WIFSIGNALED(status))
    end.kind = WatchedEnd::killed, end.number = WTERMSIG(status);
  else
    end.kind = WatchedEnd::exited, end.number = WEXITSTATUS(status);
  return end;
}

}  // namespace zyhost
