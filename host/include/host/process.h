// Runs a child program and collects what it did, for tests at the process
// boundary, the benchmark and the main job's runner. One implementation per platform:
// process_posix.cpp natively, process_win32.cpp in the Windows build (where
// the child is a real Windows program started with CreateProcess under the
// same Wine session).
#ifndef ZY_HOST_PROCESS_H
#define ZY_HOST_PROCESS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zyhost {

struct ProcessRequest {
  std::string program;                 // file to start; argv[0] is used when empty
  std::vector<std::string> argv;       // argv[0] included; may be any text, even empty
  std::string cwd;                     // working directory of the child; inherited when empty
  std::vector<std::pair<std::string, std::string>> env_set;  // added or replaced
  std::vector<std::string> env_unset;  // removed from the inherited environment
  bool merge_stderr = false;           // stderr goes to the same file as stdout
  std::string output_path;             // when set: stdout and stderr both go to this
                                       // file (replaced), and nothing is collected
};

struct ProcessResult {
  bool started = false;     // false when the child could not be started at all
  int status = -1;          // exit status; -1 if killed by a signal or not started
  int term_signal = 0;      // POSIX only: the signal that ended the child
  std::string out;          // everything written to stdout (bytes as written)
  std::string err;          // everything written to stderr (empty when merged)
  long peak_rss_kib = -1;   // peak resident memory of the child, -1 when unknown;
                            // natively (wait4's ru_maxrss) never less than this
                            // process's own resident size when it spawned the child
  double wall_seconds = 0;  // time from start to exit
  std::string error;        // why it could not be started, when not started
  // POSIX only, from the kernel's accounting of the child's whole life:
  double cpu_seconds = 0;             // user + system time
  bool io_known = false;              // /proc/<pid>/io was readable
  std::uint64_t io_read_bytes = 0;    // bytes passed to read-type calls (rchar)
  std::uint64_t io_write_bytes = 0;   // bytes passed to write-type calls (wchar)
};

// Starts the child, waits for it and collects its output. In the Windows
// build a Unix absolute path in program or cwd (a build-tree path as CMake
// names it) is given to Windows in its Z: form; argv goes as it is. On
// Windows every text is UTF-8 and reaches the wide calls.
// Collected output waits in files in capture_folder (the system's temporary
// folder when empty).
ProcessResult run_process(const ProcessRequest& request, const std::string& capture_folder);

// Sets a variable of this process's own environment (children inherit it).
void set_own_env(const std::string& name, const std::string& value);
// A variable of this process's own environment; "" when it is not set.
std::string own_env(const std::string& name);

// Text of the platform line end that the children's text streams write:
// "\n" natively, "\r\n" in the Windows build.
const char* text_line_end();

// Turns "a\nb\n" into the platform's text-stream form of it.
std::string as_text_stream(const std::string& lf_text);

// How a helper child ended, for a test's message: "could not start: ...",
// "killed by signal N" or "exit status N", then what it wrote to stderr; so
// that a helper that died is told apart from a wrong result of the code
// under test.
std::string how_it_ended(const ProcessResult& result);

}  // namespace zyhost

#endif
