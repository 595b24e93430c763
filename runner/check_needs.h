// What a whole run of spancheck needs, as spancheck itself says it: the
// last line of "spancheck --list",
//   whole run: D bytes free in the scratch folder (...), M bytes of memory (...)
// so that the kit's line before it gives the figures of the spancheck it
// holds.
#ifndef ZY_RUNNER_CHECK_NEEDS_H
#define ZY_RUNNER_CHECK_NEEDS_H

#include <cstdint>
#include <string>

namespace spanrun {

struct CheckNeeds {
  std::uint64_t disk = 0, memory = 0;  // both 0: not known
};

// From the text of "spancheck --list".
CheckNeeds read_check_needs(const std::string& listing);

// Runs "<exe> --list" and reads it; not known when it cannot run.
CheckNeeds check_needs_of(const std::string& exe);

}  // namespace spanrun

#endif
