#include <windows.h>

#include "win32_error.h"
#include "win32_text.h"

namespace zyhost {

std::string win32_error_text(unsigned long error) {
  wchar_t text[256] = L"";
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text / sizeof text[0], nullptr);
  std::string s = utf8_text(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "Windows error " + std::to_string(error) : s;
}

}  // namespace zyhost
