// Memory figures of this process and the machine: memory_posix.cpp
// natively (/proc), memory_win32.cpp on Windows.
#ifndef ZY_HOST_MEMORY_H
#define ZY_HOST_MEMORY_H

#include <cstdint>

namespace zyhost {

// Physical memory free for this process now, in bytes; 0 when unknown.
std::uint64_t available_memory_bytes();

// Starts a new measure of this process's peak memory, where the system
// allows it (natively); elsewhere the peak stays that of the whole run.
void restart_peak_memory();
// The peak resident memory since restart_peak_memory(), or of the whole
// run where it cannot be restarted; -1 when unknown.
std::int64_t peak_memory_bytes();

}  // namespace zyhost

#endif
