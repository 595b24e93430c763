// The host layer's text on Windows: every string it takes or gives is
// UTF-8, so that a name of any script reaches the wide (W) calls whole; the
// narrow (A) calls would carry only what the ANSI code page holds.
#ifndef ZY_HOST_WIN32_TEXT_H
#define ZY_HOST_WIN32_TEXT_H

#include <string>

namespace zyhost {

// UTF-8 to UTF-16 and back; a byte that is no UTF-8 becomes U+FFFD.
std::wstring wide_text(const std::string& utf8);
std::string utf8_text(const std::wstring& wide);

}  // namespace zyhost

#endif
