#include "crash_kill.h"

#include <windows.h>

namespace zytest {
namespace {

DWORD WINAPI kill_later(LPVOID arg) {
  const unsigned microseconds = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(arg));
  Sleep(microseconds / 1000);
  TerminateProcess(GetCurrentProcess(), 137);
  return 0;
}

}  // namespace

// A thread beside the writer ends the whole process, as a kill from
// outside would.
void kill_self_after(unsigned microseconds) {
  HANDLE t =
      CreateThread(nullptr, 0, kill_later,
                   reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(microseconds)), 0, nullptr);
  if (!t) TerminateProcess(GetCurrentProcess(), 137);
  CloseHandle(t);
}

}  // namespace zytest
