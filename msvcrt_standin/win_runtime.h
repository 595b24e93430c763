// The Windows runtime (msvcrt) calls that the launcher uses. On Windows these
// are the runtime's own headers; elsewhere a stand-in with the same names,
// signatures and the Windows behaviour the launcher relies on.
#ifndef SPANGROW_WIN_RUNTIME_H
#define SPANGROW_WIN_RUNTIME_H

#ifdef _WIN32

#include <assert.h>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdlib.h>
#include <sys/stat.h>

#else

#include <stdint.h>
#include <stdlib.h>

#define _P_WAIT 0
#define _O_TEXT 0x4000
#define _O_BINARY 0x8000

// File status as the Windows runtime reports it (times left out: the
// launcher reads only the mode).
struct _stat64 {
  unsigned int st_dev;
  unsigned short st_ino;
  unsigned short st_mode;  // type bits 0xF000, then read 0x100, write 0x80, execute 0x40
  short st_nlink;
  short st_uid;
  short st_gid;
  unsigned int st_rdev;
  long long st_size;
};

// Joins argv with single blanks into one command line, splits it again as
// the Windows runtime splits a child's command line, runs cmdname with the
// result and waits. Returns the child's exit status, or -1 with errno set
// when it cannot be started (E2BIG for a command line past the Windows
// limit, see windows_limits.h). cmdname is used as given: no extension is
// tried and PATH is not searched. Only _P_WAIT is supported.
intptr_t _spawnv(int mode, const char* cmdname, const char* const* argv);

// "name=value" sets (the text is copied), "name=" removes; an entry without
// "=", with an empty name or with a value past the Windows limit is
// refused: 0 or -1 (EINVAL). Names keep their
// letter case here, while Windows compares them without it.
int _putenv(const char* envstring);

// Fails with ERANGE when the directory does not fit into maxlen bytes.
char* _getcwd(char* buffer, int maxlen);

// The execute bits are set for directories and for names ending in .exe,
// .com, .bat or .cmd (any letter case), never from the file's permissions.
// Function and struct share the name, as in the runtime's own header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
int _stat64(const char* path, struct _stat64* buffer);
#pragma GCC diagnostic pop

// Returns the previous mode (_O_TEXT or _O_BINARY); -1 with EBADF or EINVAL.
int _setmode(int fd, int mode);

// The full path of the program's own executable file, set before main runs
// (from /proc/self/exe); null when the system does not tell.
extern char* _pgmptr;

// Prints the failed check to standard error and ends the process abnormally.
[[noreturn]] void _assert(const char* message, const char* file, unsigned line);

#endif

#endif
