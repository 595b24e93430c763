// What the check asks of the system around the library: the disk a file
// really takes, cutting a file short, memory (free space is the tests'
// support core's, support/disk.h). One file per platform (host_posix.cpp,
// host_win32.cpp) and the parts common to both (host.cpp).
#ifndef ZY_SPANCHECK_HOST_H
#define ZY_SPANCHECK_HOST_H

#include <cstdint>
#include <string>

namespace spancheck {

// The file's length, or -1 when it does not exist.
std::int64_t file_length(const std::string& path);

// Removes the file if it is there; true when it is gone.
bool remove_file(const std::string& path);

// Bytes of disk the file takes, or -1 where the system does not tell (under
// Wine the host's block counts are not visible).
std::int64_t allocated_bytes(const std::string& path);

// Sets the file's length to `length` (shorter: its end is dropped), apart
// from the library. Empty on success, else the system's reason.
std::string cut_file(const std::string& path, std::uint64_t length);

// Physical memory free for this process now, in bytes; 0 when unknown.
std::uint64_t available_memory_bytes();

// Starts a new measure of this process's peak memory, where the system
// allows it (natively); elsewhere the peak stays that of the whole run.
void restart_peak_memory();
// The peak resident memory since restart_peak_memory(), or of the whole
// run where it cannot be restarted; -1 when unknown.
std::int64_t peak_memory_bytes();

}  // namespace spancheck

#endif
