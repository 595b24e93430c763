// The handle of an open file as the platform layer gives it (platform_file.h).
#ifndef ZY_LIBLIB_PLATFORM_HANDLE_H
#define ZY_LIBLIB_PLATFORM_HANDLE_H

#include <cstdint>

namespace zy {

// A file descriptor natively, a HANDLE on Windows.
using PlatformFile = std::intptr_t;

}  // namespace zy

#endif
