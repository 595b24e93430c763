#include <cstdio>

#include "runtime_streams.h"

namespace zytest {

// Far above the runtime's number: a runtime without one is not used up.
constexpr std::size_t kMostStreams = 8192;

EveryRuntimeStream::EveryRuntimeStream(const std::string& file) {
  while (streams_.size() < kMostStreams) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return;
    streams_.push_back(f);
  }
  unavailable_ = "the C runtime gave " + std::to_string(kMostStreams) + " streams and more";
}

EveryRuntimeStream::~EveryRuntimeStream() {
  for (void* f : streams_) std::fclose(static_cast<std::FILE*>(f));
}

}  // namespace zytest
