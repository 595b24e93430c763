// The watched run on Windows. The program runs in a job object, so that a
// stop ends what it started too, and in a process group of its own, which
// Ctrl-C does not reach: Ctrl-C reaches this process, which notes it and
// ends the job, so that a program that ends by Ctrl-C is always seen as
// stopped (a Ctrl-C that reached both could end the program before this
// handler's thread had run). A thread copies the program's pipe.
#include <windows.h>

#include <chrono>

#include "host/watched_run.h"
#include "win32_command_line.h"
#include "win32_error.h"
#include "win32_text.h"

namespace zyhost {
namespace {

volatile LONG g_interrupted = 0;
volatile LONG g_reader_gone = 0;
// The job of the program that runs now, or null: a stop ends it from here.
HANDLE volatile g_running_job = nullptr;
HANDLE volatile g_running_process = nullptr;  // where no job could be made

void end_running() {
  if (HANDLE job = g_running_job)
    TerminateJobObject(job, STATUS_CONTROL_C_EXIT);
  else if (HANDLE process = g_running_process)
    TerminateProcess(process, STATUS_CONTROL_C_EXIT);
}

BOOL WINAPI note_ctrl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    InterlockedExchange(&g_interrupted, 1);
    end_running();
    return TRUE;
  }
  return FALSE;
}

// Writes all n units from `at` by `write` (WriteFile, WriteConsoleW), which
// may take fewer each time.
template <class Unit, class Write>
bool write_whole(const Unit* at, DWORD n, Write write) {
  while (n > 0) {
    DWORD written = 0;
    if (!write(at, n, &written) || written == 0) return false;
    at += written;
    n -= written;
  }
  return true;
}

bool write_all(HANDLE to, const char* bytes, DWORD n) {
  return write_whole(bytes, n, [to](const char* at, DWORD left, DWORD* written) {
    return WriteFile(to, at, left, written, nullptr);
  });
}

std::string text_form(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// This process's own text: a console takes its characters, anything else
// its UTF-8 bytes.
bool write_text(HANDLE to, const std::string& text) {
  const std::string bytes = text_form(text);
  DWORD mode = 0;
  if (!GetConsoleMode(to, &mode))
    return write_all(to, bytes.data(), static_cast<DWORD>(bytes.size()));
  const std::wstring wide = wide_text(bytes);
  return write_whole(wide.data(), static_cast<DWORD>(wide.size()),
                     [to](const wchar_t* at, DWORD left, DWORD* written) {
                       return WriteConsoleW(to, at, left, written, nullptr);
                     });
}

struct Copy {
  HANDLE from;
  std::string* output;
  const WatchedCommand* command;
  volatile LONG stopped_by_line;
  std::chrono::steady_clock::time_point start;
  std::vector<std::pair<std::size_t, double>>* arrivals;
};

// Copies the program's pipe until it closes: to standard output at once,
// and into the output.
DWORD WINAPI copy_output(void* arg) {
  Copy* c = static_cast<Copy*>(arg);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  bool reader_there = out != INVALID_HANDLE_VALUE && out != nullptr;
  std::string line;
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(c->from, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    c->output->append(buffer, n);
    c->arrivals->emplace_back(
        c->output->size(),
        std::chrono::duration<double>(std::chrono::steady_clock::now() - c->start).count());
    if (reader_there && !write_all(out, buffer, n)) {
      reader_there = false;
      note_reader_gone();
      end_running();
    }
    if (!c->command->stop_after) continue;
    line.append(buffer, n);
    std::string::size_type at;
    while ((at = line.find('\n')) != std::string::npos) {
      std::string one = line.substr(0, at);
      if (!one.empty() && one.back() == '\r') one.pop_back();
      if (c->command->stop_after(one) && !InterlockedExchange(&c->stopped_by_line, 1))
        end_running();
      line.erase(0, at + 1);
    }
  }
  return 0;
}

}  // namespace

void take_stop_requests() { SetConsoleCtrlHandler(note_ctrl, TRUE); }

StopRequest stop_requested() {
  if (g_interrupted) return StopRequest{"Ctrl-C", 130};
  if (g_reader_gone) return StopRequest{"SIGPIPE", 141};
  return StopRequest{};
}

std::string signal_name(int number) { return "SIG" + std::to_string(number); }

void note_reader_gone() { InterlockedExchange(&g_reader_gone, 1); }

bool write_out(const std::string& text) {
  if (write_text(GetStdHandle(STD_OUTPUT_HANDLE), text)) return true;
  note_reader_gone();
  return false;
}

void write_err(const std::string& text) { write_text(GetStdHandle(STD_ERROR_HANDLE), text); }

WatchedEnd run_watched(const WatchedCommand& command, std::string* output) {
  WatchedEnd end;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
    end.why = "pipe: " + win32_error_text(GetLastError());
    return end;
  }
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION process{};
  const std::string& exe = command.argv.at(0);
  const std::wstring wide_exe = wide_text(exe);
  std::wstring line = wide_text(command_line(command.argv, exe));
  const std::wstring dir = wide_text(command.dir);
  const auto start = std::chrono::steady_clock::now();
  const BOOL created = CreateProcessW(
      wide_exe.c_str(), &line[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP,
      nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &process);
  const DWORD create_error = GetLastError();
  CloseHandle(write_end);
  if (!created) {
    end.why = "cannot start " + exe + ": " + win32_error_text(create_error);
    CloseHandle(read_end);
    if (job) CloseHandle(job);
    return end;
  }
  if (job && AssignProcessToJobObject(job, process.hProcess))
    g_running_job = job;
  else
    g_running_process = process.hProcess;
  // A request before the job was known: the program never runs.
  const bool stopped_first = !stop_requested().name.empty();
  if (stopped_first) {
    if (job) TerminateJobObject(job, STATUS_CONTROL_C_EXIT);
    TerminateProcess(process.hProcess, STATUS_CONTROL_C_EXIT);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  Copy copy{read_end, output, &command, 0, start, &end.arrivals};
  HANDLE copier = CreateThread(nullptr, 0, copy_output, &copy, 0, nullptr);

  end.kind = WatchedEnd::exited;
  const DWORD wait = command.time_limit ? command.time_limit * 1000u : INFINITE;
  if (WaitForSingleObject(process.hProcess, wait) == WAIT_TIMEOUT) {
    end.kind = WatchedEnd::time_limit;
    if (job) TerminateJobObject(job, 1);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  end.number = static_cast<int>(code);
  // What the program started must not hold the pipe open.
  g_running_job = nullptr;
  g_running_process = nullptr;
  if (job) {
    TerminateJobObject(job, 1);
    CloseHandle(job);
  }
  if (copier) {
    WaitForSingleObject(copier, INFINITE);
    CloseHandle(copier);
  } else {
    copy_output(&copy);
  }
  CloseHandle(read_end);
  CloseHandle(process.hProcess);
  if (end.kind == WatchedEnd::exited) {
    if (stopped_first || !stop_requested().name.empty())
      end.kind = WatchedEnd::stopped;
    else if (copy.stopped_by_line)
      end.kind = WatchedEnd::stop_line;
  }
  return end;
}

}  // namespace zyhost
