// run_process for Windows: CreateProcessW with a command line quoted by the
// rules the C runtime uses to split it again, an environment block built from
// ours plus the changes, and stdout/stderr redirected to inheritable handles
// of temporary files. Under Wine the build tree's Unix paths are given to
// Windows in their Z: form. Every text is UTF-8, widened for the W calls.
#include "host/process.h"
#include "win32_command_line.h"
#include "win32_text.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>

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

bool same_name(const std::wstring& a, const std::wstring& b) {
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
         CSTR_EQUAL;
}

// Names are compared without case, as Windows does. Entries that begin with
// '=' (the per-drive directories) are kept as they are.
std::wstring environment_block(const ProcessRequest& request) {
  std::vector<std::wstring> env;
  wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* p = strings; p && *p; p += std::wcslen(p) + 1) {
    std::wstring entry = p;
    std::wstring name = entry.substr(0, entry.find(L'=', 1));
    bool drop = false;
    for (const auto& u : request.env_unset) drop = drop || same_name(wide_text(u), name);
    for (const auto& s : request.env_set) drop = drop || same_name(wide_text(s.first), name);
    if (!drop) env.push_back(entry);
  }
  if (strings) FreeEnvironmentStringsW(strings);
  for (const auto& s : request.env_set) env.push_back(wide_text(s.first + "=" + s.second));
  std::wstring block;
  for (const auto& e : env) {
    block += e;
    block += L'\0';
  }
  if (env.empty()) block += L'\0';
  block += L'\0';
  return block;
}

struct CaptureFile {
  std::wstring name;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// The file a request names for both streams, replaced.
CaptureFile open_output_file(const std::string& path) {
  CaptureFile file;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  file.handle = CreateFileW(wide_text(windows_form(path)).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file;
}

// In the folder the caller names (the tests: among their small files, not
// in the system's temporary folder, which under Wine is inside the prefix,
// on the build tree's disk), else the system's.
CaptureFile open_capture_file(const std::string& folder) {
  CaptureFile file;
  wchar_t where[MAX_PATH + 1] = L".";
  if (folder.empty()) GetTempPathW(MAX_PATH + 1, where);
  wchar_t name[MAX_PATH + 1];
  const std::wstring in = folder.empty() ? std::wstring(where) : wide_text(folder);
  if (GetTempFileNameW(in.c_str(), L"zyt", 0, name) == 0) return file;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  file.name = name;
  file.handle = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  return file;
}

std::string read_and_delete(CaptureFile& file) {
  std::string text;
  if (file.handle != INVALID_HANDLE_VALUE) CloseHandle(file.handle);
  file.handle = INVALID_HANDLE_VALUE;
  if (file.name.empty()) return text;
  if (FILE* f = _wfopen(file.name.c_str(), L"rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  DeleteFileW(file.name.c_str());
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
  HANDLE null_in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                               OPEN_EXISTING, 0, nullptr);
  HANDLE err_handle = request.merge_stderr || to_file ? out.handle : err.handle;

  if (out.handle != INVALID_HANDLE_VALUE && err_handle != INVALID_HANDLE_VALUE) {
    STARTUPINFOW si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = null_in;
    si.hStdOutput = out.handle;
    si.hStdError = err_handle;
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof pi);

    std::wstring line = wide_text(command_line(request.argv, program));
    std::wstring env = environment_block(request);
    const std::wstring exe = wide_text(program);
    const std::wstring cwd = wide_text(windows_form(request.cwd));
    const auto start = std::chrono::steady_clock::now();
    if (CreateProcessW(program.empty() ? nullptr : exe.c_str(), &line[0], nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT, &env[0], cwd.empty() ? nullptr : cwd.c_str(), &si,
                       &pi)) {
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

void set_own_env(const std::string& name, const std::string& value) {
  _wputenv_s(wide_text(name).c_str(), wide_text(value).c_str());
  SetEnvironmentVariableW(wide_text(name).c_str(), wide_text(value).c_str());
}

// The system's block, which set_own_env changes too: the C runtime's wide
// copy may have been made from its narrow one.
std::string own_env(const std::string& name) {
  const std::wstring wide_name = wide_text(name);
  std::wstring value(256, L'\0');
  for (;;) {
    const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), &value[0], static_cast<DWORD>(value.size()));
    if (n == 0) return "";
    if (n < value.size()) return utf8_text(value.substr(0, n));
    value.resize(n);
  }
}

}  // namespace zyhost
