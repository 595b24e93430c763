// Natively the layer is preloaded: the real library is the next one in the
// search order.
#include <dlfcn.h>

#include "real_library.h"

namespace zyfault {

void* real_function(const char* name) { return dlsym(RTLD_NEXT, name); }

const char* real_library_name() { return "libzyntra-7 (next after the preloaded layer)"; }

}  // namespace zyfault
