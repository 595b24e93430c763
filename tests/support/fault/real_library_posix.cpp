// Natively the layer is preloaded: the real library is the next one in the
// search order, unless ZY_FAULT_BEHIND names another library file to load.
#include <dlfcn.h>

#include <cstdlib>

#include "real_library.h"

namespace zyfault {
namespace {

const char* behind() {
  const char* file = std::getenv("ZY_FAULT_BEHIND");
  return file && *file ? file : nullptr;
}

}  // namespace

void* real_function(const char* name) {
  if (!behind()) return dlsym(RTLD_NEXT, name);
  static void* const library = dlopen(behind(), RTLD_NOW | RTLD_LOCAL);
  return library ? dlsym(library, name) : nullptr;
}

const char* real_library_name() {
  return behind() ? behind() : "libzyntra-7 (next after the preloaded layer)";
}

}  // namespace zyfault
