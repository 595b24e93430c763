// Every stream (FILE) that the C runtime gives a program, held at once: a
// library that read a file through the runtime's streams would then be
// refused one. The Windows runtime has a fixed number of them (about 509);
// natively there is no such number short of the process's descriptors.
#ifndef ZY_TESTS_LIB_RUNTIME_STREAMS_H
#define ZY_TESTS_LIB_RUNTIME_STREAMS_H

#include <cstddef>
#include <string>
#include <vector>

namespace zytest {

class EveryRuntimeStream {
 public:
  // Opens `file` (which must exist) as a stream again and again until the
  // runtime refuses one.
  explicit EveryRuntimeStream(const std::string& file);
  ~EveryRuntimeStream();
  EveryRuntimeStream(const EveryRuntimeStream&) = delete;
  EveryRuntimeStream& operator=(const EveryRuntimeStream&) = delete;
  // Empty once every stream is held; else why none could be used up.
  const std::string& unavailable() const { return unavailable_; }

 private:
  std::vector<void*> streams_;
  std::string unavailable_;
};

}  // namespace zytest

#endif
