/*
 * Finds the module that holds an address, then reads its file name into a buffer that grows until
 * it fits.
 */
#include <windows.h>

#include "host/loaded_module.h"
#include "win32_text.h"

namespace zyhost {

std::string file_of_loaded_code(const void* address) {
  // No address would name the program itself.
  if (!address) return "";
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return "";
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, &name[0], static_cast<DWORD>(name.size()));
    if (n == 0) return "";
    // A count equal to the buffer's size means a cut name, so 260 characters become 520 and the
    // call repeats.
    if (n < name.size()) return utf8_text(name.substr(0, n));
    name.resize(name.size() * 2);
  }
}

}  // namespace zyhost
