#include "support/temp_dir.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace zytest {
namespace {

// A folder is usable when a folder can be made in it.
bool can_make_folders_in(const std::string& parent) {
  std::error_code ec;
  if (!fs::is_directory(parent, ec)) return false;
  const fs::path trial =
      fs::path(parent) / ("zytest-trial-" + std::to_string(std::random_device{}()));
  if (!fs::create_directory(trial, ec)) return false;
  fs::remove(trial, ec);
  return true;
}

std::string choose_small_files_folder() {
  const char* env = std::getenv("ZY_TEST_TMPDIR");
  if (env && *env) return env;
  if (can_make_folders_in(ZY_MEMORY_FS)) return ZY_MEMORY_FS;
  return fs::current_path().generic_string();
}

// FNV-1a, for short tags of names.
std::string hash_tag(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  char tag[16];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(hash));
  return tag;
}

// parent/name, keeping parent's separators: Windows paths of the runtime
// stay in backslashes, paths as CMake or the tests write them in slashes.
std::string join(const std::string& parent, const std::string& name) {
  const fs::path joined = fs::path(parent) / name;
  return parent.find('\\') != std::string::npos ? joined.string() : joined.generic_string();
}

// A test's name made fit for a folder name, with a hash of the exact name
// behind it: cases run side by side, and two names that differ only in case
// would be one folder where file names ignore case (Windows).
std::string folder_name_of_test(const std::string& exact) {
  std::string name = exact;
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  return name + "-" + hash_tag(exact);
}

// The folder of a test named after it: in the shared small-files folder,
// tagged with the working directory (the test executable's build folder).
std::string named_after_test(const std::string& test, const std::string& parent) {
  if (!parent.empty()) return join(parent, folder_name_of_test(test));
  const std::string shared = fs::path(small_files_folder()).make_preferred().string();
  return join(shared, "zytest-" + hash_tag(fs::current_path().generic_string()) + "-" +
                          folder_name_of_test(test));
}

}  // namespace

const std::string& small_files_folder() {
  static const std::string folder = choose_small_files_folder();
  return folder;
}

TempDir::TempDir(const std::string& parent) {
  static std::atomic<int> serial{0};
  // Test processes run side by side in one folder: a random part per process.
  static const unsigned process_tag = std::random_device{}();
  const std::string base = parent.empty() ? small_files_folder() : parent;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string candidate =
        join(base, "zytest-tmp-" + std::to_string(process_tag) + "-" + std::to_string(serial++));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      dir_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder in " + base);
}

TempDir::TempDir(OnDisk) : TempDir(fs::current_path().generic_string()) {}

TempDir::TempDir(const NamedAfterTest& named, const std::string& parent)
    : dir_(named_after_test(named.test, parent)) {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
  fs::create_directories(dir_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::string TempDir::make_file(const std::string& relative) const {
  const std::string file = join(dir_, relative);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file, std::ios::binary).put('x');
  return file;
}

std::string TempDir::make_dir(const std::string& relative) const {
  const std::string folder = join(dir_, relative);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : fs::directory_iterator(dir_, ignored)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace zytest
