// The system calls of a platform file (file_posix.cpp, file_win32.cpp) are
// made through a table of slots rather than directly, so that a test build
// of the library can put a function of its own in a call's place and show
// how the library meets a failing or short system call. The product build
// never changes a slot.
#ifndef ZY_LIBLIB_SYSCALL_TABLE_H
#define ZY_LIBLIB_SYSCALL_TABLE_H

#include <cstddef>

namespace zy {

// Any function pointer; each slot is cast back to its own type when called.
using AnyCall = void (*)();

struct Syscall {
  const char* name;  // the system function's own name, e.g. "pwrite", "WriteFile"
  AnyCall current;   // what the library calls
  AnyCall original;  // the system function itself
};

template <typename Fn>
constexpr AnyCall any_call(Fn fn) {
  return reinterpret_cast<AnyCall>(fn);
}

// The platform file's table and its number of slots.
Syscall* platform_syscalls(std::size_t* count);

}  // namespace zy

// The function that the platform file's table holds for the system call fn
// (named slot_<fn> in the file's slot list), with fn's own type.
#define ZY_SYSCALL(fn) (reinterpret_cast<decltype(&::fn)>(g_syscalls[slot_##fn].current))

// One table entry for the system call fn.
#define ZY_SYSCALL_SLOT(fn) {#fn, ::zy::any_call(&::fn), ::zy::any_call(&::fn)}

#endif
