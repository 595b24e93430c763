// Running one program under the main job's watch, and the requests that
// stop the job: watched_run_posix.cpp natively (signals, a session of the
// program's own), watched_run_win32.cpp on Windows (Ctrl-C, a job object).
#ifndef ZY_HOST_WATCHED_RUN_H
#define ZY_HOST_WATCHED_RUN_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zyhost {

// A request to stop the job: its name ("SIGINT", "SIGTERM", "SIGHUP",
// "SIGPIPE" natively, "Ctrl-C" on Windows) and the status a job that it
// stopped ends with (128 + the signal's number; 130 for Ctrl-C). No request
// when the name is empty.
struct StopRequest {
  std::string name;
  int status = 0;
};

// From here on the stop requests are taken: natively SIGINT, SIGTERM and
// SIGHUP (each one that was not ignored when this process started, as a
// shell keeps it), with SIGPIPE ignored: a write to a reader that has gone
// fails instead and is the request SIGPIPE (note_reader_gone). On Windows
// Ctrl-C and Ctrl-Break. The first request stands; later ones change
// nothing.
void take_stop_requests();
StopRequest stop_requested();
void note_reader_gone();

// "SIGKILL" for 9 (natively; "SIG<n>" where the system has no name).
std::string signal_name(int number);

// This process's own text: to standard output (false, and the reader noted
// as gone, once it cannot be written) and to standard error (a failure
// changes nothing). On Windows each "\n" goes out as "\r\n", as the C
// runtime's text streams write it, and the UTF-8 text reaches a console as
// the characters it stands for (a file or pipe gets the UTF-8 bytes).
bool write_out(const std::string& text);
void write_err(const std::string& text);

struct WatchedCommand {
  std::vector<std::string> argv;                       // argv[0] the program, looked up on PATH
                                                       // (on Windows a full path)
  std::string dir;                                     // where it runs
  std::vector<std::string> env_unset;                  // left out of its environment (natively)
  unsigned time_limit = 0;                             // seconds; 0: none
  std::function<bool(const std::string&)> stop_after;  // a line of its output
                                                       // (without its line end) that stops it
};

struct WatchedEnd {
  enum Kind {
    exited,       // it exited with status `number`
    killed,       // a signal it did not get from here killed it: `number`
    time_limit,   // stopped at the time limit
    stop_line,    // stopped after a line that stop_after took
    stopped,      // stopped on a stop request (stop_requested() says which)
    not_started,  // could not be started: `why`
  } kind = not_started;
  int number = 0;
  double seconds = 0;
  std::string why;
  // When its output came: after each read, the length of the output so far
  // and the seconds since the start.
  std::vector<std::pair<std::size_t, double>> arrivals;
};

// Runs the command with both its streams on one pipe: every byte goes on at
// once to standard output (raw) and into *output. It runs in a group of its
// own (natively a session, on Windows a job object and a process group), so
// that stopping it stops what it started too: on a stop request, at the
// time limit, after a stop line, or when standard output's reader has gone
// (then also a stop request). A request that comes before the program is
// let go stops it before it runs. Natively SIGTERM goes to the group first,
// SIGKILL 10 s later to what is left.
WatchedEnd run_watched(const WatchedCommand& command, std::string* output);

}  // namespace zyhost

#endif
