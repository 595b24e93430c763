// Untouched memory natively: an anonymous private mapping.
#include <sys/mman.h>

#include "host/untouched_memory.h"

namespace zyhost {

void* map_untouched(std::size_t n) {
  // Not reserved: the pages a read touches are the system's one zero page.
  void* at = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                  -1, 0);
  return at == MAP_FAILED ? nullptr : at;
}

void unmap_untouched(void* at, std::size_t n) { munmap(at, n); }

}  // namespace zyhost
