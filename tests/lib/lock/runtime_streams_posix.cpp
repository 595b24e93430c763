// Natively a stream needs only a descriptor: using every one up would stop
// the library's own opens as well, which is no case of its own.
#include "runtime_streams.h"

namespace zytest {

EveryRuntimeStream::EveryRuntimeStream(const std::string&)
    : unavailable_(
          "the C runtime here gives streams as long as descriptors last: only the "
          "Windows runtime's fixed number of streams can be used up on its own") {}

EveryRuntimeStream::~EveryRuntimeStream() = default;

}  // namespace zytest
