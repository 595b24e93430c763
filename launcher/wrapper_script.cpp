// The wrapper shell script that the launcher carries. Its text is filled in
// and turned into this table of lines by the build; nothing in it changes at
// run time.
#include "wrapper_script.h"

#include <cstring>

namespace {

const char* const script_lines[] = {
#include "wrapper_script_lines.inc"
};

}  // namespace

// Line by line: one write of each non-empty line with its line feed, a
// single-character write for each empty one. The stream is neither flushed
// nor closed, and a failed write changes nothing for the caller.
void dump_wrapper_script(FILE* stream) {
  for (const char* line : script_lines) {
    if (line[0] == '\n') {
      fputc('\n', stream);
    } else {
      fwrite(line, 1, std::strlen(line), stream);
    }
  }
}
