/*
 * Wraps std::filesystem calls in their error_code forms, so that a failure comes back as a return
 * value, with paths read through as_path.
 */
#include "host/files.h"

#include <fstream>
#include <system_error>

namespace zyhost {

std::filesystem::path as_path(const std::string& path) { return std::filesystem::u8path(path); }

std::int64_t file_length(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(as_path(path), error)) return -1;
  const std::uintmax_t length = std::filesystem::file_size(as_path(path), error);
  return error ? -1 : static_cast<std::int64_t>(length);
}

bool remove_file(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(as_path(path), error);
  // Looks again rather than trusting remove's answer, so a file already absent counts as gone;
  // symlink_status also sees a dangling link.
  return !std::filesystem::exists(std::filesystem::symlink_status(as_path(path), error));
}

bool make_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(as_path(folder), error);
  // create_directories returns false for a folder already there, so this check decides.
  return std::filesystem::is_directory(as_path(folder), error);
}

bool can_write_into(const std::string& folder) {
  const std::filesystem::path probe = as_path(folder) / ".main-job-can-write";
  std::ofstream file(probe, std::ios::binary);
  const bool opened = file.is_open();
  // Closed before the removal, since Windows refuses to remove an open file.
  file.close();
  const bool written = opened && !file.fail();
  std::error_code error;
  std::filesystem::remove(probe, error);
  return written;
}

std::string full_path(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(as_path(path), error);
  // Normalised by text alone: "/a/../b" becomes "/b" without following links.
  return error ? path : full.lexically_normal().u8string();
}

}  // namespace zyhost
