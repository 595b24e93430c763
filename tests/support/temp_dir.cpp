#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace zytest {
namespace {

std::string default_parent() {
  const char* env = std::getenv("ZY_TEST_TMPDIR");
  return env && *env ? std::string(env) : fs::current_path().generic_string();
}

// parent/name, keeping parent's separators: Windows paths of the runtime
// stay in backslashes, paths as CMake or the tests write them in slashes.
std::string join(const std::string& parent, const std::string& name) {
  const fs::path joined = fs::path(parent) / name;
  return parent.find('\\') != std::string::npos ? joined.string() : joined.generic_string();
}

std::string running_test_name() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  return name;
}

}  // namespace

TempDir::TempDir(const std::string& parent) {
  static std::atomic<int> serial{0};
  // Test processes run side by side in one folder: a random part per process.
  static const unsigned process_tag = std::random_device{}();
  const std::string base = parent.empty() ? default_parent() : parent;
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

TempDir::TempDir(NamedAfterTest, const std::string& parent)
    : dir_(join(parent.empty() ? fs::current_path().string() : parent, running_test_name())) {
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
