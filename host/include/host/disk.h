// Disk figures: free space where a program writes, and what a file really
// occupies (sparse files occupy much less than their length). disk_posix.cpp
// natively, disk_win32.cpp on Windows.
#ifndef ZY_HOST_DISK_H
#define ZY_HOST_DISK_H

#include <cstdint>
#include <string>

namespace zyhost {

// Free bytes for this user in the file system that holds the folder; 0 when
// unknown (a folder that is not there included).
std::uint64_t free_bytes(const std::string& folder);

// Bytes of disk the file occupies now, or -1 when it is not there or the file
// system does not tell (under Wine the host's block counts are not visible).
std::int64_t allocated_bytes(const std::string& path);

}  // namespace zyhost

#endif
