// The counted calls on Windows: WriteFile and SetEndOfFile; the end is
// TerminateProcess, as a kill from outside.
#include <windows.h>

#include <vector>

#include "die_at_call.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

unsigned long g_at = 0, g_calls = 0;
bool g_half = false;
std::vector<unsigned long> g_cuttable;

void die() { TerminateProcess(GetCurrentProcess(), 137); }

// Both hooks share this counter, so each must call it exactly once per system call. Counting
// starts at 1; with g_at 0 nothing dies and the calls are merely counted.
bool is_the_call() { return ++g_calls == g_at; }

BOOL WINAPI counted_write(HANDLE file, LPCVOID buf, DWORD n, LPDWORD put, LPOVERLAPPED ov) {
  const bool dies = is_the_call();
  // Noted after the increment, so the stored number can be passed to die_at_call as it is.
  if (n >= kCuttableWriteBytes) g_cuttable.push_back(g_calls);
  if (dies) {
    if (g_half && n >= kCuttableWriteBytes) WriteFile(file, buf, n / 2, put, ov);
    die();
  }
  return WriteFile(file, buf, n, put, ov);
}

BOOL WINAPI counted_set_end(HANDLE file) {
  if (is_the_call()) die();
  return SetEndOfFile(file);
}

}  // namespace

void die_at_call(unsigned long at, bool half) {
  g_at = at;
  g_half = half;
  g_calls = 0;
  g_cuttable.clear();
  zy_test_set_syscall("WriteFile", reinterpret_cast<zy_test_syscall>(&counted_write));
  zy_test_set_syscall("SetEndOfFile", reinterpret_cast<zy_test_syscall>(&counted_set_end));
}

unsigned long changing_calls() { return g_calls; }

// Refers to the live list, which the next die_at_call empties; copy it first if it is needed
// across runs.
const std::vector<unsigned long>& cuttable_calls() { return g_cuttable; }

}  // namespace zytest
