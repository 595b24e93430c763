/*
 * Asks dladdr which file holds an address and makes that file's path absolute.
 */
#include <dlfcn.h>

#include "host/files.h"
#include "host/loaded_module.h"

namespace zyhost {

std::string file_of_loaded_code(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return "";
  return full_path(info.dli_fname);
}

}  // namespace zyhost
