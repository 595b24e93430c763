// Two lengths that Windows does not let a program pass: a child's command
// line and the value of an environment variable each hold at most 32,767
// characters, the terminating NUL included. The stand-in's _spawnv and
// _putenv refuse what passes them, as Windows does. The launcher checks
// both itself before it calls the runtime, in both builds, because Wine's
// runtime does not refuse: it cuts the command line or garbles the value.
#ifndef SPANGROW_WINDOWS_LIMITS_H
#define SPANGROW_WINDOWS_LIMITS_H

#include <stddef.h>
#include <string.h>

static const size_t windows_text_limit = 32767;

// Characters of the command line that _spawnv builds from argv: the texts
// joined with single blanks, and the terminator.
static inline size_t spawn_command_line_size(const char* const* argv) {
  size_t size = 1;
  for (const char* const* arg = argv; *arg != NULL; ++arg) size += strlen(*arg) + (arg != argv);
  return size;
}

static inline int spawn_command_line_fits(const char* const* argv) {
  return spawn_command_line_size(argv) <= windows_text_limit;
}

static inline int environment_value_fits(const char* value) {
  return strlen(value) + 1 <= windows_text_limit;
}

#endif
