// The test build's entry points to the platform layer's table of system calls.
#include "syscall_hooks.h"

#include <cstring>

#include "syscall_table.h"

int zy_test_set_syscall(const char* name, zy_test_syscall fn) {
  if (name == nullptr) return ZY_EINVAL;
  std::size_t count = 0;
  zy::Syscall* table = zy::platform_syscalls(&count);
  for (std::size_t i = 0; i < count; ++i) {
    if (std::strcmp(table[i].name, name) != 0) continue;
    table[i].current = fn != nullptr ? fn : table[i].original;
    return ZY_OK;
  }
  return ZY_EINVAL;
}

void zy_test_reset_syscalls(void) {
  std::size_t count = 0;
  zy::Syscall* table = zy::platform_syscalls(&count);
  for (std::size_t i = 0; i < count; ++i) table[i].current = table[i].original;
}
