// The work a baseline run does, given on its command line as a list of steps:
//   create        create (or truncate) the file, position 0
//   w<SIZE>x<N>   N sequential writes of SIZE bytes each
//   open          close the file and open it again read-only, position 0
//   r<SIZE>x<N>   N sequential reads of SIZE bytes each
//   remove        close the file and delete it
#ifndef ZY_BENCH_PLAN_H
#define ZY_BENCH_PLAN_H

#include <cstdint>
#include <string>
#include <vector>

namespace zybench {

enum class StepKind { create, write, open, read, remove };

struct Step {
  StepKind kind;
  std::uint64_t size = 0;   // bytes per transfer (write, read)
  std::uint64_t count = 0;  // transfers (write, read)
};

// Parses one step; false (with a message) for anything malformed.
bool parse_step(const std::string& text, Step* out, std::string* error);

}  // namespace zybench

#endif
