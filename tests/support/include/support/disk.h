// Disk figures for tests: the host layer's (host/disk.h: free space, what a
// file really occupies) and the message of a test short of disk.
#ifndef ZY_TESTS_SUPPORT_DISK_H
#define ZY_TESTS_SUPPORT_DISK_H

#include <cstdint>
#include <string>

#include "host/disk.h"

namespace zytest {

using zyhost::allocated_bytes;
using zyhost::free_bytes;

// Empty when at least `needed` bytes are free in dir; otherwise the skip
// message with both figures, e.g. "needs 4.30 GB free in <dir>, only 1.20 GB free".
std::string shortage(const std::string& dir, std::uint64_t needed);
// The same message for figures already known.
std::string shortage_message(const std::string& dir, std::uint64_t needed, std::uint64_t available);

}  // namespace zytest

#endif
