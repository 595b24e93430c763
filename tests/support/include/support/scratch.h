// The scratch folder that the test programs reach as "d:/temp".
// Natively "d:/temp" is relative: children run with their working directory
// set to child_cwd(), which holds d:/temp. In the Windows build drive d: is
// mapped to the build tree's scratch folder, so the path is used as it is.
#ifndef ZY_TESTS_SUPPORT_SCRATCH_H
#define ZY_TESTS_SUPPORT_SCRATCH_H

#include <cstdint>
#include <string>

namespace zytest {

std::string child_cwd();                            // working directory for the test programs
std::string scratch_dir();                          // d:/temp as this process sees it
// d:/temp as the programs reach it when they run in the working directory
// `cwd`: natively inside it, under Wine on drive d: whatever the cwd.
std::string scratch_dir_from(const std::string& cwd);
std::string scratch_path(const std::string& name);  // path of d:/temp/<name> as this process sees it
std::string printed_scratch_path(const std::string& name);  // d:/temp/<name> as the programs print it
std::uint64_t free_scratch_bytes();                 // free bytes where d:/temp lies

// Empty when enough is free; otherwise the skip message with both figures
// (see shortage() in disk.h).
std::string scratch_shortage(std::uint64_t bytes_needed);

}  // namespace zytest

#endif
