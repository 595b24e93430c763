// The cases of the check, in the order a full run takes them, with what
// each costs. The build reads the names from case_table.cpp (one ctest
// entry per case): each entry starts its own line with {"name",.
#ifndef ZY_SPANCHECK_CASE_TABLE_H
#define ZY_SPANCHECK_CASE_TABLE_H

#include <cstddef>
#include <cstdint>

#include "case_run.h"

namespace spancheck {

struct CaseInfo {
  const char* name;
  void (*run)(CaseRun&);
  std::uint64_t disk_bytes;    // what it writes: its file's disk where holes are kept
  std::uint64_t file_bytes;    // its file's length: its disk where they are not
  std::uint64_t memory_bytes;  // its largest buffer
  const char* proves;
};

extern const CaseInfo kCases[];
extern const std::size_t kCaseCount;

}  // namespace spancheck

#endif
