#include <windows.h>

#include "untouched_memory.h"

namespace spancheck {

// Committed pages are made, as zeros, only when first touched.
void* map_untouched(std::size_t n) {
  return VirtualAlloc(nullptr, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap_untouched(void* at, std::size_t) { VirtualFree(at, 0, MEM_RELEASE); }

}  // namespace spancheck
