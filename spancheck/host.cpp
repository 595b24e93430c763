/*
 * Wraps the error_code overloads of std::filesystem, so a missing file gives length -1, and counts
 * as removed since only its absence afterwards matters.
 */
#include <filesystem>
#include <system_error>

#include "host.h"

namespace spancheck {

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
