/*
 * Makes the folder in a static's initialiser on the first call; the process aborts if mkdtemp
 * fails.
 */
#include "fuzz_scratch.h"

#include <cstdlib>
#include <unistd.h>

const std::string& fuzz_scratch_dir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/zyfuzz-XXXXXX";
    if (!mkdtemp(&templ[0])) std::abort();
    return templ;
  }();
  return dir;
}
