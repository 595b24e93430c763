// On Windows the layer itself is the libzyntra-7.dll that the program
// loads; the real library is the test build of the same sources under its
// own name (ZY_REAL_LIBRARY), found on the DLL search path, unless
// ZY_FAULT_BEHIND names another library file to load.
#include <windows.h>

#include <cstdlib>

#include "real_library.h"

namespace zyfault {

const char* real_library_name() {
  const char* file = std::getenv("ZY_FAULT_BEHIND");
  return file && *file ? file : ZY_REAL_LIBRARY;
}

void* real_function(const char* name) {
  static const HMODULE library = LoadLibraryA(real_library_name());
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

}  // namespace zyfault
