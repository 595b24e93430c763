#include <windows.h>

#include "win32_error.h"

namespace zyhost {

std::string win32_error_text(unsigned long error) {
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  std::string s(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "Windows error " + std::to_string(error) : s;
}

}  // namespace zyhost
