#include "host/files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zyhost {

std::int64_t file_length(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return -1;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(length);
}

bool remove_file(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool make_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool can_write_into(const std::string& folder) {
  const std::string probe = folder + "/.main-job-can-write";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) return false;
  const bool closed = std::fclose(f) == 0;
  std::remove(probe.c_str());
  return closed;
}

std::string full_path(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

}  // namespace zyhost
