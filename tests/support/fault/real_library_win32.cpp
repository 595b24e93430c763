// On Windows the layer itself is the libzyntra-7.dll that the program
// loads; the real library is the test build of the same sources under its
// own name (ZY_REAL_LIBRARY), found on the DLL search path.
#include <windows.h>

#include "real_library.h"

namespace zyfault {

void* real_function(const char* name) {
  static const HMODULE library = LoadLibraryA(ZY_REAL_LIBRARY);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

const char* real_library_name() { return ZY_REAL_LIBRARY; }

}  // namespace zyfault
