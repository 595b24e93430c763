// Library calls that run out of room once a file may hold no more than
// kRoomForFile bytes: each case does everything up to the step that must be
// refused and returns that step's status (ZY_OK from it is the fault to
// catch). The file's handle is left in *id (-1 before it is created) for
// the caller to close. Shared by the tests that take the room away in different ways: a
// file size limit, the system-call seam, a really full disk.
#ifndef ZY_TESTS_LIB_DISK_FULL_CASES_H
#define ZY_TESTS_LIB_DISK_FULL_CASES_H

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zytest {

constexpr std::uint64_t kRoomForFile = 64 * 1024;

// A status of a step before the refused one is offset by this much, so that
// it cannot pass for the refused step's error.
constexpr int kEarlierStep = 1000;

struct FullCase {
  const char* name;  // the case's test name
  const char* what;
  std::function<int(const std::string& path, int* id)> body;
  // The refused step writes more data than the room holds; the others only
  // set the file's size, which a file system holding sparse files grants
  // without room (so on a really full disk they succeed).
  bool writes_data;
};

inline std::ostream& operator<<(std::ostream& os, const FullCase& c) { return os << c.what; }

const std::vector<FullCase>& full_cases();
std::vector<FullCase> full_cases_writing_data();

}  // namespace zytest

#endif
