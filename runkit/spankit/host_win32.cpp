// The host on Windows. The program runs in a job object, so that a time
// limit stops the launcher's child too; Ctrl-C reaches every process of
// the console, this one only notes it.
#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "host.h"

namespace spankit {

namespace {

volatile LONG g_interrupted = 0;
// The job of the program that runs now, or null: Ctrl-C ends it from here.
HANDLE volatile g_running_job = nullptr;
HANDLE volatile g_running_process = nullptr;  // where no job could be made

// The program runs in a process group of its own, which Ctrl-C does not
// reach: it is ended here, after the note, so that a program that ends by
// Ctrl-C is always seen as interrupted (a Ctrl-C that reached both could end
// the program before this handler's thread had run).
BOOL WINAPI note_ctrl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    InterlockedExchange(&g_interrupted, 1);
    if (HANDLE job = g_running_job) TerminateJobObject(job, STATUS_CONTROL_C_EXIT);
    else if (HANDLE process = g_running_process) TerminateProcess(process, STATUS_CONTROL_C_EXIT);
    return TRUE;
  }
  return FALSE;
}

std::string error_text(DWORD error) {
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  std::string s(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "Windows error " + std::to_string(error) : s;
}

struct CopyTarget {
  HANDLE from;
  std::FILE* to_file;
};

// Copies the program's pipe until it closes: to our standard output at
// once, and to the output file.
DWORD WINAPI copy_output(void* arg) {
  CopyTarget* t = static_cast<CopyTarget*>(arg);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(t->from, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    std::fwrite(buffer, 1, n, t->to_file);
    std::fflush(t->to_file);
    DWORD written = 0;
    if (out != INVALID_HANDLE_VALUE && out != nullptr) WriteFile(out, buffer, n, &written, nullptr);
  }
  return 0;
}

}  // namespace

std::string utc_timestamp() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
  return text;
}

std::string computer_name() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof name;
  return GetComputerNameA(name, &size) ? name : "unknown";
}

std::string sha256_of(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "";
  BCRYPT_ALG_HANDLE alg = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  std::string hex;
  if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0 &&
      BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0) == 0) {
    std::vector<unsigned char> buffer(1 << 20);
    std::size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
      ok = BCryptHashData(hash, buffer.data(), static_cast<ULONG>(n), 0) == 0;
    unsigned char digest[32];
    if (ok && !std::ferror(f) && BCryptFinishHash(hash, digest, sizeof digest, 0) == 0) {
      char two[3];
      for (unsigned char b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
      }
    }
  }
  if (hash) BCryptDestroyHash(hash);
  if (alg) BCryptCloseAlgorithmProvider(alg, 0);
  std::fclose(f);
  return hex;
}

bool make_folder(const std::string& folder) {
  if (CreateDirectoryA(folder.c_str(), nullptr)) return true;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool can_write_into(const std::string& folder) {
  const std::string probe = folder + "\\.main-job-can-write";
  HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

std::int64_t file_length(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  return static_cast<std::int64_t>((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool remove_file(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool remove_file_once_closed(const std::string& path) {
  // A program stopped by Ctrl-C or by the time limit has ended, but what it
  // started (ended with its job) may still hold the file for a moment, and
  // the library's handles refuse delete sharing: the removal is refused
  // until the last of them is closed. Retried for up to 30 s.
  for (int tries = 0;; ++tries) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || tries >= 600)
      return false;
    Sleep(50);
  }
}

std::string full_path(const std::string& path) {
  char full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return n > 0 && n < sizeof full ? std::string(full, n) : path;
}

ProgramEnd run_program(const std::string& exe, const std::string& dir,
                       const std::string& output_file, unsigned time_limit) {
  ProgramEnd end;
  SetConsoleCtrlHandler(note_ctrl, TRUE);
  std::FILE* file = std::fopen(output_file.c_str(), "wb");
  if (!file) {
    end.why = "cannot write " + output_file;
    return end;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
    end.why = "pipe: " + error_text(GetLastError());
    std::fclose(file);
    return end;
  }
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION process{};
  std::string command = "\"" + exe + "\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  const ULONGLONG started = GetTickCount64();
  const BOOL created = CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP, nullptr,
                                      dir.c_str(), &startup, &process);
  const DWORD create_error = GetLastError();
  CloseHandle(write_end);
  if (!created) {
    end.why = "cannot start " + exe + ": " + error_text(create_error);
    CloseHandle(read_end);
    if (job) CloseHandle(job);
    std::fclose(file);
    return end;
  }
  if (job && AssignProcessToJobObject(job, process.hProcess)) g_running_job = job;
  else g_running_process = process.hProcess;
  // A Ctrl-C before the job was known: the program never runs.
  if (g_interrupted) {
    if (job) TerminateJobObject(job, STATUS_CONTROL_C_EXIT);
    TerminateProcess(process.hProcess, STATUS_CONTROL_C_EXIT);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  CopyTarget target{read_end, file};
  HANDLE copier = CreateThread(nullptr, 0, copy_output, &target, 0, nullptr);

  end.kind = ProgramEnd::exited;
  const DWORD wait = time_limit ? time_limit * 1000u : INFINITE;
  if (WaitForSingleObject(process.hProcess, wait) == WAIT_TIMEOUT) {
    end.kind = ProgramEnd::time_limit;
    if (job) TerminateJobObject(job, 1);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  end.seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  end.status = code;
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
    copy_output(&target);
  }
  CloseHandle(read_end);
  CloseHandle(process.hProcess);
  std::fclose(file);
  if (end.kind == ProgramEnd::exited && g_interrupted) end.kind = ProgramEnd::interrupted;
  return end;
}

}  // namespace spankit
