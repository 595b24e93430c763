// Platform-neutral text helpers of the process runner.
#include "host/process.h"

namespace zyhost {

// Words process results for messages and gives LF text the platform's line ends: with
// text_line_end, "a\nb" becomes "a\r\nb" on Windows and stays unchanged on POSIX.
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

// Checks started first, since status and term_signal describe only a process that ran.
std::string how_it_ended(const ProcessResult& result) {
  std::string text;
  if (!result.started) {
    text = "could not start: " + result.error;
  } else if (result.term_signal != 0) {
    text = "killed by signal " + std::to_string(result.term_signal);
  } else {
    text = "exit status " + std::to_string(result.status);
  }
  if (!result.err.empty()) text += "; its stderr:\n" + result.err;
  return text;
}

}  // namespace zyhost
