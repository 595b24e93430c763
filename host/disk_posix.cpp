// Disk figures natively: free space as statvfs(3) gives it to this user,
// the allocated size of a file as the block count stat(2) reports.
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "host/disk.h"

namespace zyhost {

std::uint64_t free_bytes(const std::string& folder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  return error ? 0 : static_cast<std::uint64_t>(space.available);
}

std::int64_t allocated_bytes(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_blocks) * 512;
}

}  // namespace zyhost
