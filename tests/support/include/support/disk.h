// Disk figures for tests and the benchmark: free space where a test writes,
// and what a file really occupies (sparse files occupy much less than their
// size).
#ifndef ZY_TESTS_SUPPORT_DISK_H
#define ZY_TESTS_SUPPORT_DISK_H

#include <cstdint>
#include <string>

namespace zytest {

// Free bytes for this user in the file system that holds dir; 0 when unknown.
std::uint64_t free_bytes(const std::string& dir);

// Empty when at least `needed` bytes are free in dir; otherwise the skip
// message with both figures, e.g. "needs 4.30 GB free in <dir>, only 1.20 GB free".
std::string shortage(const std::string& dir, std::uint64_t needed);
// The same message for figures already known.
std::string shortage_message(const std::string& dir, std::uint64_t needed, std::uint64_t available);

// Bytes of disk the file occupies now, or -1 when it does not exist or the
// platform does not tell (under Wine the host's block counts are not visible).
std::int64_t allocated_bytes(const std::string& path);

}  // namespace zytest

#endif
