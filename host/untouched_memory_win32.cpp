// Untouched memory on Windows: committed pages, which the system makes, as
// zeros, only when first touched.
#include <windows.h>

#include "host/untouched_memory.h"

namespace zyhost {

void* map_untouched(std::size_t n) {
  return VirtualAlloc(nullptr, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap_untouched(void* at, std::size_t) { VirtualFree(at, 0, MEM_RELEASE); }

}  // namespace zyhost
