// The counted calls on Windows: WriteFile and SetEndOfFile; the end is
// TerminateProcess, as a kill from outside.
#include <windows.h>

#include <cstdlib>

#include "die_at_call_count.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

BOOL WINAPI counted_write(HANDLE file, LPCVOID buf, DWORD n, LPDWORD put, LPOVERLAPPED ov) {
  if (count_changing_call(n)) {
    if (cut_in_half(n)) WriteFile(file, buf, n / 2, put, ov);
    end_process();
  }
  return WriteFile(file, buf, n, put, ov);
}

BOOL WINAPI counted_set_end(HANDLE file) {
  if (count_changing_call(0)) end_process();
  return SetEndOfFile(file);
}

}  // namespace

void install_counted_calls() {
  zy_test_set_syscall("WriteFile", reinterpret_cast<zy_test_syscall>(&counted_write));
  zy_test_set_syscall("SetEndOfFile", reinterpret_cast<zy_test_syscall>(&counted_set_end));
}

void end_process() {
  TerminateProcess(GetCurrentProcess(), 137);
  std::_Exit(137);  // not reached: the process ends in the call above
}

}  // namespace zytest
