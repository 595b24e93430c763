/* Test build of libzyntra-7 only: puts a function of the test's own in the
 * place of one of the library's system calls (see liblib/syscall_table.h).
 * The product library has no such entry points. */
#ifndef ZYNTRA_SYSCALL_HOOKS_H
#define ZYNTRA_SYSCALL_HOOKS_H

#include "zyntra.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*zy_test_syscall)(void);

/* Calls fn, which must have the system function's own type, wherever the
 * library would call the system function of that name ("pwrite",
 * "WriteFile", ...); a null fn puts the system function back. ZY_EINVAL for
 * a name the platform layer does not use. */
ZY_API int zy_test_set_syscall(const char *name, zy_test_syscall fn);

/* Puts every system function back. */
ZY_API void zy_test_reset_syscalls(void);

#ifdef __cplusplus
}
#endif

#endif
