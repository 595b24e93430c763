// Platform-neutral text helpers of the process runner.
#include "support/process.h"

namespace zytest {

std::string as_text_stream(const std::string& lf_text) {
  const std::string line_end = text_line_end();
  std::string text;
  text.reserve(lf_text.size());
  for (char c : lf_text) {
    if (c == '\n') {
      text += line_end;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace zytest
