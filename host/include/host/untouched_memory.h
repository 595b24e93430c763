// Memory of zero bytes whose pages the system makes only as they are
// written: a buffer of gigabytes that a call only reads (a put the library
// must refuse) takes next to no memory. untouched_memory_posix.cpp
// natively (mmap), untouched_memory_win32.cpp on Windows (VirtualAlloc).
#ifndef ZY_HOST_UNTOUCHED_MEMORY_H
#define ZY_HOST_UNTOUCHED_MEMORY_H

#include <cstddef>

namespace zyhost {

// n bytes that read as zero, or null when the system refuses them.
void* map_untouched(std::size_t n);
void unmap_untouched(void* at, std::size_t n);

}  // namespace zyhost

#endif
