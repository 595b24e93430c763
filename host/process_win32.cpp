// run_process for Windows: CreateProcessA with a command line quoted by the
// rules the C runtime uses to split it again, an environment block built from
// ours plus the changes, and stdout/stderr redirected to inheritable handles
// of temporary files. Under Wine the build tree's Unix paths are given to
// Windows in their Z: form.
#include "host/process.h"
#include "win32_command_line.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace zyhost {
namespace {

// "/x/y" (a path of the build tree as CMake names it) becomes "Z:\x\y".
std::string windows_form(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string out = "Z:";
  for (char c : path) out += c == '/' ? '\\' : c;
  return out;
}

// The runtime reads argv[0] up to the closing quote, without escapes.
std::string quote_program_name(const std::string& arg) { return "\"" + arg + "\""; }

// Backslashes are literal except before a quote, where 2n backslashes and a
// quote stand for n backslashes and a literal quote.
std::string quote_argument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t i = 0;
  for (;;) {
    size_t backslashes = 0;
    while (i < arg.size() && arg[i] == '\\') {
      ++backslashes;
      ++i;
    }
    if (i == arg.size()) {
      out.append(backslashes * 2, '\\');
      break;
    }
    if (arg[i] == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    out += arg[i++];
  }
  out += '"';
  return out;
}

bool same_name(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// Names are compared without case, as Windows does. Entries that begin with
// '=' (the per-drive directories) are kept as they are.
std::string environment_block(const ProcessRequest& request) {
  std::vector<std::string> env;
  char* strings = GetEnvironmentStringsA();
  for (const char* p = strings; p && *p; p += std::strlen(p) + 1) {
    std::string entry = p;
    std::string name = entry.substr(0, entry.find('=', 1));
    bool drop = false;
    for (const auto& u : request.env_unset) drop = drop || same_name(u, name);
    for (const auto& s : request.env_set) drop = drop || same_name(s.first, name);
    if (!drop) env.push_back(entry);
  }
  if (strings) FreeEnvironmentStringsA(strings);
  for (const auto& s : request.env_set) env.push_back(s.first + "=" + s.second);
  std::string block;
  for (const auto& e : env) {
    block += e;
    block += '\0';
  }
  if (env.empty()) block += '\0';
  block += '\0';
  return block;
}

struct CaptureFile {
  std::string name;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// The file a request names for both streams, replaced.
CaptureFile open_output_file(const std::string& path) {
  CaptureFile file;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  file.handle = CreateFileA(windows_form(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file;
}

// In the folder the caller names (the tests: among their small files, not
// in the system's temporary folder, which under Wine is inside the prefix,
// on the build tree's disk), else the system's.
CaptureFile open_capture_file(const std::string& folder) {
  CaptureFile file;
  char where[MAX_PATH + 1] = ".";
  if (folder.empty()) GetTempPathA(sizeof where, where);
  char name[MAX_PATH + 1];
  if (GetTempFileNameA(folder.empty() ? where : folder.c_str(), "zyt", 0, name) == 0) return file;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  file.name = name;
  file.handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  return file;
}

std::string read_and_delete(CaptureFile& file) {
  std::string text;
  if (file.handle != INVALID_HANDLE_VALUE) CloseHandle(file.handle);
  file.handle = INVALID_HANDLE_VALUE;
  if (file.name.empty()) return text;
  if (FILE* f = std::fopen(file.name.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  DeleteFileA(file.name.c_str());
  return text;
}

}  // namespace

std::string command_line(const std::vector<std::string>& argv, const std::string& program) {
  if (argv.empty()) return quote_program_name(program);
  std::string line = quote_program_name(argv[0]);
  for (size_t i = 1; i < argv.size(); ++i) line += " " + quote_argument(argv[i]);
  return line;
}

ProcessResult run_process(const ProcessRequest& request, const std::string& capture_folder) {
  ProcessResult result;
  const std::string program = windows_form(request.program);
  if (program.empty() && request.argv.empty()) return result;

  const bool to_file = !request.output_path.empty();
  CaptureFile out = to_file ? open_output_file(request.output_path) : open_capture_file(capture_folder);
  CaptureFile err;
  if (!request.merge_stderr && !to_file) err = open_capture_file(capture_folder);
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE null_in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                               OPEN_EXISTING, 0, nullptr);
  HANDLE err_handle = request.merge_stderr || to_file ? out.handle : err.handle;

  if (out.handle != INVALID_HANDLE_VALUE && err_handle != INVALID_HANDLE_VALUE) {
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = null_in;
    si.hStdOutput = out.handle;
    si.hStdError = err_handle;
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof pi);

    std::string line = command_line(request.argv, program);
    std::string env = environment_block(request);
    const std::string cwd = windows_form(request.cwd);
    const auto start = std::chrono::steady_clock::now();
    if (CreateProcessA(program.empty() ? nullptr : program.c_str(), &line[0], nullptr, nullptr, TRUE, 0,
                       &env[0], cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
      result.started = true;
      WaitForSingleObject(pi.hProcess, INFINITE);
      result.wall_seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      DWORD code = 0;
      if (GetExitCodeProcess(pi.hProcess, &code)) result.status = static_cast<int>(code);
      PROCESS_MEMORY_COUNTERS pmc;
      ZeroMemory(&pmc, sizeof pmc);
      if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc) && pmc.PeakWorkingSetSize > 0) {
        result.peak_rss_kib = static_cast<long>(pmc.PeakWorkingSetSize / 1024);
      }
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    } else {
      result.error = "cannot start " + program + ": error " + std::to_string(GetLastError());
    }
  } else {
    result.error = "cannot open the output files of " + program;
  }
  if (null_in != INVALID_HANDLE_VALUE) CloseHandle(null_in);
  if (to_file) {
    if (out.handle != INVALID_HANDLE_VALUE) CloseHandle(out.handle);
  } else {
    result.out = read_and_delete(out);
    if (!request.merge_stderr) result.err = read_and_delete(err);
  }
  return result;
}

const char* text_line_end() { return "\r\n"; }

}  // namespace zyhost

namespace zyhost {

void set_own_env(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

}  // namespace zyhost
