#include <filesystem>
#include <system_error>

#include "host.h"

namespace spancheck {

std::uint64_t free_disk_bytes(const std::string& dir) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(dir, error);
  return error ? 0 : static_cast<std::uint64_t>(space.available);
}

std::int64_t file_length(const std::string& path) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(length);
}

bool remove_file(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !std::filesystem::exists(path, error);
}

}  // namespace spancheck
