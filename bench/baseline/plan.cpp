/*
 * Turns one command-line word into a Step: three words are matched whole, and the w and r forms
 * are read as two numbers with one pointer moving through the text.
 */
#include "plan.h"

#include <cerrno>
#include <cstdlib>

namespace zybench {
namespace {

// Reads a positive decimal number up to `stop`; p is left after it.
bool read_number(const char*& p, char stop, std::uint64_t* out) {
  // strtoull would skip spaces and accept a minus sign, so a digit is demanded first.
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(p, &end, 10);
  if (errno != 0 || v == 0 || *end != stop) return false;
  *out = v;
  p = end;
  return true;
}

}  // namespace

bool parse_step(const std::string& text, Step* out, std::string* error) {
  if (text == "create") { *out = Step{StepKind::create}; return true; }
  if (text == "open") { *out = Step{StepKind::open}; return true; }
  if (text == "remove") { *out = Step{StepKind::remove}; return true; }
  if (!text.empty() && (text[0] == 'w' || text[0] == 'r')) {
    Step s{text[0] == 'w' ? StepKind::write : StepKind::read};
    const char* p = text.c_str() + 1;
    // For w4096x8, p stops on the x, ++p steps over it, and 8 must reach the terminator.
    if (read_number(p, 'x', &s.size) && read_number(++p, '\0', &s.count)) {
      *out = s;
      return true;
    }
  }
  *error = "bad step '" + text + "' (expected create, open, remove, w<SIZE>x<N> or r<SIZE>x<N>)";
  return false;
}

}  // namespace zybench
