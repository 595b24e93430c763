#include "creation_stamp.h"

#include <chrono>

#include "mix64.h"
#include "platform_file.h"

namespace zy {

std::uint64_t new_creation_stamp() {
  static std::uint64_t creates = 0;
  const auto since = [](auto now) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count());
  };
  // Each part goes through the mixer in turn, so that none cancels another.
  std::uint64_t x = mix64(platform_process_id());
  x = mix64(x ^ ++creates);
  x = mix64(x ^ since(std::chrono::system_clock::now()));
  x = mix64(x ^ since(std::chrono::steady_clock::now()));
  return x != 0 ? x : 1;
}

}  // namespace zy
