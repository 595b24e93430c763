/*
 * Asks Windows for the computer name and converts it to UTF-8.
 */
#include <windows.h>

#include "host/machine.h"
#include "win32_text.h"

namespace zyhost {

std::string host_name() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  // On success size no longer counts the terminating null.
  return GetComputerNameW(name, &size) ? utf8_text(std::wstring(name, size)) : "unknown";
}

std::string user_name() { return ""; }

}  // namespace zyhost
