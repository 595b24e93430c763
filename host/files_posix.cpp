// Files natively: truncate(2) cuts a file; an open file can be removed.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files.h"

namespace zyhost {

bool remove_file_once_closed(const std::string& path) { return remove_file(path); }

std::string cut_file(const std::string& path, std::uint64_t length) {
  if (truncate(path.c_str(), static_cast<off_t>(length)) == 0) return std::string();
  return std::strerror(errno);
}

}  // namespace zyhost
