#include "program_name_arg.h"

#include "diagnostics.h"
#include "win_runtime.h"

char** argv_with_program_name(int* argc, char** argv) {
  if (*argc >= 1 && argv != nullptr && argv[0] != nullptr) return argv;
  char** named = static_cast<char**>(alloc_or_die(2 * sizeof(char*)));
  // An empty name is looked up like any other: the run stops with the fatal
  // line of a launcher that cannot find itself.
  named[0] = dup_string(_pgmptr != nullptr ? _pgmptr : "");
  named[1] = nullptr;
  *argc = 1;
  return named;
}
